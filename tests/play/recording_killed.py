"""A game killed in the middle of a recording leaves a part of a movie, which is gone from the data folder at the next
start; a recording that ends keeps its file. Usage: recording_killed.py ROAM_PLAY"""

import os
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).parent

RECORD = """
include include/to_town.play
press record_place/record
wait 1.2
release
until visible microphone_popup/panel
tap with_voice
until visible microphone_denied_popup/panel
tap denied_ok
expect controls main_ui.isRecording true
wait 60
"""

START = """
until scene main
wait 1
"""


def fail(why):
    print(why, file=sys.stderr)
    sys.exit(1)


def recordings(data):
    return sorted(path.name for path in Path(data).iterdir() if "recording" in path.name)


def main(roam_play):
    with tempfile.TemporaryDirectory(prefix="roam-recording-") as data:
        game = subprocess.Popen([roam_play, "--data", data, "-"], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True, cwd=HERE)
        game.stdin.write(RECORD)
        game.stdin.flush()
        # Killed once a megabyte of the movie is out, some seconds into it.
        deadline = time.monotonic() + 200
        while not any(path.stat().st_size > 1 << 20 for path in Path(data).iterdir() if "recording" in path.name):
            if game.poll() is not None or time.monotonic() > deadline:
                game.kill()
                fail(f"the recording never grew:\n{game.stderr.read()[-3000:]}")
            time.sleep(0.2)
        os.kill(game.pid, signal.SIGKILL)
        game.wait()
        left = recordings(data)
        if not left:
            fail("the killed game left no part of its recording, so this test shows nothing")

        started = subprocess.run([roam_play, "--data", data, "-"], input=START, text=True, cwd=HERE,
                                 capture_output=True, timeout=120)
        if started.returncode != 0:
            fail(f"the game did not start again:\n{started.stderr[-3000:]}")
        if recordings(data):
            fail(f"after a start, {recordings(data)} is still there (left by the kill: {left})")
        print(f"The start removed {left}.")


if __name__ == "__main__":
    main(*sys.argv[1:])
