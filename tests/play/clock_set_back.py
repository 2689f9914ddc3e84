"""A round of the garbage truck ends and its three minutes' rest begins; the game starts again with the device's clock
a month behind. The truck's countdown still reads less than three minutes, not a month.
Usage: clock_set_back.py ROAM_PLAY"""

import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).parent
SAVED_AT = "2026-02-05T10:00:00Z"
MONTH_BEHIND = "2026-01-05T10:00:00Z"

AGAIN = """
until scene main
wait 1
tap play_button/play
until scene dollhouse_town
wait 2
expect garbage_ui/menu/truck_button/clock Object.active true
expect garbage_ui/menu/truck_button/clock/hours Label.text "00 : "
expect garbage_ui/menu/truck_button/clock/minutes Label.text "02 : "
"""


def play(roam_play, data, clock, script):
    run = subprocess.run([roam_play, "--data", data, "--clock", clock, "-"], input=script, text=True, cwd=HERE,
                         capture_output=True, timeout=250)
    if run.returncode != 0:
        print(f"roam-play failed with the clock at {clock}:\n{run.stdout[-2000:]}\n{run.stderr[-3000:]}")
        sys.exit(1)


def main(roam_play):
    # The garbage truck's play-through, up to the end of its first round.
    round_script = (HERE / "garbage_truck.play").read_text().split("# While the clock runs")[0]
    with tempfile.TemporaryDirectory(prefix="roam-clock-") as data:
        play(roam_play, data, SAVED_AT, round_script)
        play(roam_play, data, MONTH_BEHIND, AGAIN)
    print("With the clock a month behind, the truck rests three minutes.")


if __name__ == "__main__":
    main(*sys.argv[1:])
