"""The grill that the town's tutorial lays stands on free ground: the place of its slot keeps clear of every way in,
such as the goal of the penalty spot beside it. Usage: free_ground.py ROAM_PLAY"""

import json
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).parent

LOOK = """
include include/to_first_need.play
dump bbq_area/touch depth 0
dump with ActionIcon active
"""


def overlaps(a, b):
    """Screen rectangles [x, y, w, h]."""
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def main():
    run = subprocess.run([sys.argv[1], "-"], input=LOOK, text=True, cwd=HERE, capture_output=True, timeout=300)
    if run.returncode != 0:
        print(run.stderr, file=sys.stderr)
        sys.exit(1)
    slot, hotspots = [json.loads(line)["objects"] for line in run.stdout.splitlines() if line.startswith("{")]
    place = slot[0]["screen"]
    ways_in = [each for each in hotspots if each["path"].endswith("/entrance") and each["screen"][2] > 0]
    blocked = [each["path"] for each in ways_in if overlaps(place, each["screen"])]
    if blocked:
        print("The grill lies over", ", ".join(blocked), file=sys.stderr)
        sys.exit(1)
    print(f"The grill keeps clear of {len(ways_in)} ways in")


if __name__ == "__main__":
    main()
