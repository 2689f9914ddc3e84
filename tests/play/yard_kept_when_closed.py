"""Edit mode's work is kept when the game is closed, or sent away and then ended, as when edit mode ends: a gnome
dropped and flipped and a flamingo dropped are in the yard after a restart. Usage: yard_kept_when_closed.py ROAM_PLAY"""

import json
import select
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).parent

PLACE = """
include include/yard_with_things.play
tap tab_decor
until visible "row/flamingo"
drag "row/gnome" to @3.81,14.445
wait 0.5
tap flip_icon
wait 0.5
drag "row/flamingo" to @6.81,14.445
wait 0.5
expect "gnome(Clone)/dragger" ItemDragger.bPlaced true
expect "flamingo(Clone)/dragger" ItemDragger.bPlaced true
"""

AGAIN = """
include include/from_title.play
scroll-to buildings/store_garden
wait 1
scroll-to "store_garden(Clone)/entrance"
tap "store_garden(Clone)/entrance"
until scene store_garden
wait 1
tap back_door
until visible edit_button
wait 1
expect-near "gnome(Clone)" 3.81 14.445
expect "gnome(Clone)" Object.scale.0 -1
expect "gnome(Clone)/dragger" ItemDragger.bPlaced true
expect-near "flamingo(Clone)" 6.81 14.445
expect "flamingo(Clone)/dragger" ItemDragger.bPlaced true
"""


def fail(why):
    print(why, file=sys.stderr)
    sys.exit(1)


def play(roam_play, data, script):
    run = subprocess.run([roam_play, "--data", str(data), "-"], input=script, text=True, cwd=HERE,
                         capture_output=True, timeout=200)
    if run.returncode != 0:
        fail(f"roam-play failed:\n{run.stderr[-3000:]}")


def sent_away_and_killed(roam_play, data):
    """Plays until the game is in the background, then kills it as a system short of memory would."""
    game = subprocess.Popen([roam_play, "--data", str(data), "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True, cwd=HERE)
    game.stdin.write(PLACE + "background\nwait 0.5\ndump camera depth 0\n")
    game.stdin.flush()
    deadline = time.monotonic() + 200
    while time.monotonic() < deadline:
        ready, _, _ = select.select([game.stdout], [], [], 1)
        if ready:
            line = game.stdout.readline()
            if not line:
                fail("roam-play ended before the game was sent away")
            if line.startswith("{"):
                break
    else:
        game.kill()
        fail("the game was not sent away in time")
    game.kill()
    game.wait()


def main():
    roam_play = str(Path(sys.argv[1]).resolve())
    with tempfile.TemporaryDirectory() as folder:
        # Closed while editing.
        closed = Path(folder) / "closed"
        play(roam_play, closed, PLACE)
        play(roam_play, closed, AGAIN)
        # Sent away while editing, and never brought back.
        away = Path(folder) / "away"
        sent_away_and_killed(roam_play, away)
        saved = away / "homeyard.dat"
        if not saved.exists() or "flamingo" not in saved.read_text(errors="replace"):
            fail("the yard was not saved when the game was sent away")
        play(roam_play, away, AGAIN)


if __name__ == "__main__":
    main()
