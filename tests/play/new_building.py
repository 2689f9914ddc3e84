"""A building added to the town near the park changes nothing that the play-throughs pinned to a seed see: each part
of the game draws its chance from a stream of its own, so the newcomer's draws, and the frame at which it streams in,
take nothing from anybody else's. Usage: new_building.py ROAM_PLAY"""

import concurrent.futures
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).parent
TOWN = HERE.parent.parent / "content" / "scenes" / "dollhouse_town.yaml"

# A kiosk on a lot in the park, by the pond, which streams its building in as the camera comes near; and the
# play-throughs whose expectations hang on what was drawn.
LOT = "    - {use: town/lot, at: [120, -7], name: new_kiosk, with: {scene: tictactoe}}\n"
KIOSK = "use: town/building\nwith: {sprite: town/buildings/tictactoe_kiosk}\n"
BUILDINGS = "- name: buildings\n  children:\n"
PINNED = ["back_key", "four_games", "letter", "tictactoe_alone", "tutorial_detour", "burger", "cash_for_trash",
          "match4_alone", "robot_kit", "snap_alone", "rewards", "town"]


def town_with_kiosk():
    town = TOWN.read_text()
    if BUILDINGS not in town:
        sys.exit("The town has no list of buildings to add a kiosk to")
    return town.replace(BUILDINGS, BUILDINGS + LOT, 1)


def play(roam_play, content, name):
    run = subprocess.run([roam_play, "--content", content, f"{name}.play"], cwd=HERE, capture_output=True,
                         text=True, timeout=600)
    return name, run.returncode, run.stderr


def main():
    with tempfile.TemporaryDirectory() as content:
        (Path(content) / "scenes").mkdir()
        (Path(content) / "scenes" / "dollhouse_town.yaml").write_text(town_with_kiosk())
        (Path(content) / "templates" / "buildings").mkdir(parents=True)
        (Path(content) / "templates" / "buildings" / "new_kiosk.yaml").write_text(KIOSK)
        with concurrent.futures.ThreadPoolExecutor(3) as pool:
            runs = list(pool.map(lambda name: play(sys.argv[1], content, name), PINNED))
    failed = [(name, errors) for name, code, errors in runs if code != 0]
    for name, errors in failed:
        print(f"With a kiosk in the park, {name} fails:\n{errors}", file=sys.stderr)
    if failed:
        sys.exit(1)
    print(f"With a kiosk in the park, {len(runs)} play-throughs pinned to a seed see what they saw without it")


if __name__ == "__main__":
    main()
