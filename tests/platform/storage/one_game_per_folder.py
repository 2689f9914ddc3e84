"""Only one game at a time plays with a data folder. A second start on a folder in use says so on stderr and ends
without writing anything there; once the first game has ended, even killed, the next one starts as usual.
Usage: one_game_per_folder.py ROAM_PLAY"""

import os
import pathlib
import signal
import subprocess
import sys
import tempfile
import time

STARTED = "Profile.dat"  # Written once the first game is under way.


def contents(data):
    """Every file of the folder with its bytes and times, to see that nothing was touched."""
    return {path.name: (path.read_bytes(), path.stat().st_mtime_ns) for path in sorted(pathlib.Path(data).iterdir())
            if path.is_file()}


def first_game(roam_play, data):
    """A game that plays on until its standard input closes or it is killed."""
    game = subprocess.Popen([roam_play, "--data", data, "--realtime", "-"], stdin=subprocess.PIPE,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, text=True)
    for _ in range(600):
        if (pathlib.Path(data) / STARTED).exists() or game.poll() is not None:
            break
        time.sleep(0.1)
    time.sleep(1)  # Its start-up saves are done.
    return game


def second_game(roam_play, data):
    return subprocess.run([roam_play, "--data", data, "-"], input="wait 0.5\n", capture_output=True, text=True,
                          timeout=300)


def main(roam_play):
    roam_play = os.path.abspath(roam_play)
    problems = []
    with tempfile.TemporaryDirectory(prefix="roam-folder-") as data:
        game = first_game(roam_play, data)
        if game.poll() is not None:
            print("The first game did not start")
            return 1
        before = contents(data)
        second = second_game(roam_play, data)
        if second.returncode == 0:
            problems.append("a second game played with the folder in use")
        if "Another copy of the game" not in second.stderr:
            problems.append(f"the second game did not say why it stopped:\n{second.stderr[-2000:]}")
        if contents(data) != before:
            problems.append("the second game changed the folder")
        game.stdin.close()
        if game.wait(timeout=300) != 0:
            problems.append("the first game did not end well beside the second")

        # A game that is killed lets go of its folder.
        game = first_game(roam_play, data)
        os.kill(game.pid, signal.SIGKILL)
        game.wait()
        after = second_game(roam_play, data)
        if after.returncode != 0:
            problems.append(f"the folder of a killed game cannot be played with:\n{after.stderr[-2000:]}")
    print(*problems or ["A second game was turned away from a folder in use, and a killed game let go of it."],
          sep="\n")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
