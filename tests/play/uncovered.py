"""Nothing that a play-through taps, drags or drops on lies under a button of the interface, in any scene, at the
screen size given: each thing is looked at where the view shows it best, as a child would scroll to it. Some places
are looked at in more than their resting state: the town with the zoom slider out and in build mode, the police
safe's keypad. Usage: uncovered.py ROAM_PLAY WIDTHxHEIGHT"""

import json
import re
import shlex
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).parent
SCENES = HERE.parent.parent / "content" / "scenes"

# More than this share of a thing under a button is too much for a finger to find the rest; less is a graze.
MOST_COVERED = 0.1
# Scenes that are only passed through, or that only the developers reach.
NOT_PLAYED_IN = {"splash", "empty", "test_results", "test_room_01"}
# Things that lie under a button by design, in one scene, by the start of their path, and why.
BY_DESIGN = {
    ("dance", "stage/spots/"): "the dance game's spots, where its dancers stand, are named like the dance school's "
                               "floor tiles; nothing taps them",
    ("donut", "mixing/bowl_"): "the flavour cards are the step before the bowl, and go once one is picked",
}
# The commands whose targets a finger lands on, and where in their words the targets stand.
FINGER_COMMANDS = {"tap": [1], "press": [1], "move": [1], "keep-tapping": [1], "drag": [1, 3]}
OFFSET = re.compile(r"[+-]-?\d+(\.\d+)?,-?\d+(\.\d+)?$")

# Arriving in a scene: the pages that introduce its dolls are turned first.
ARRIVE = """goto {scene}
wait 2
keep-tapping next_page until gone reveal/anywhere
wait 0.5
"""
# The treehouse's tutorial takes its first visit.
ARRIVE_IN_TREEHOUSE = """goto treehouse
include include/treehouse_tutorial.play
wait 0.5
"""
# States beyond the resting one, each left as it was found: (scene, how it is reached, how it is left, what else must
# show clear of the interface there).
STATES = [
    ("dollhouse_town", "tap zoom_in\nwait 1", "tap more\nwait 0.5\ntap more\nwait 0.5", []),
    ("dollhouse_town", "tap build\nwait 1", "tap build_close\nwait 1", []),
    ("dollhouse_police", "scroll-to cells/safe\nwait 1\ntap safe/door\nuntil visible keypad\nwait 0.5",
     "tap @34,-7.5\nwait 0.5", ["keypad/slot_0", "keypad/slot_3", "keypad/red_lamp", "keypad/key_1", "keypad/key_0"]),
]


def tapped_names():
    """The objects that the play-throughs touch, by the names they use."""
    names = set()
    for script in sorted(HERE.glob("*.play")) + sorted(HERE.glob("include/*.play")):
        for line in script.read_text().splitlines():
            try:
                words = shlex.split(line, comments=True)
            except ValueError:
                continue
            for place in FINGER_COMMANDS.get(words[0] if words else "", []):
                if place >= len(words) or words[place].startswith("@") or re.match(r"-?\d", words[place]):
                    continue
                names.add(OFFSET.sub("", words[place]))
    return sorted(names)


def quoted(names):
    return " ".join('"' + name + '"' for name in names)


def script(names):
    lines = ["include include/to_town.play"]
    scenes = sorted(path.stem for path in SCENES.glob("*.yaml") if path.stem not in NOT_PLAYED_IN)
    for scene in scenes:
        lines.append(ARRIVE_IN_TREEHOUSE if scene == "treehouse" else ARRIVE.format(scene=scene))
        lines.append("cover " + quoted(names))
        for place, into, out, more in STATES:
            if place == scene:
                lines += [into, "cover " + quoted(names + more), out]
    return "\n".join(lines) + "\n"


def faults(report):
    """What lies under the interface in one report, one line each."""
    objects = report["objects"]
    # A minigame opens on its lobby, which stands in front of the game itself: there only its own buttons count.
    lobby_up = any(each["path"].startswith("lobby/") and each["shown"] > 0 for each in objects)
    found = []
    for each in objects:
        if each["shown"] == 0 or each["covered"] <= MOST_COVERED or (lobby_up and not each["interface"]):
            continue
        if any(scene == report["scene"] and each["path"].startswith(start) for scene, start in BY_DESIGN):
            continue
        found.append(f"{report['scene']}: {each['path']} lies {round(each['covered'] * 100)}% under "
                     + ", ".join(each["by"]))
    return found


def main():
    roam_play, size = sys.argv[1], sys.argv[2]
    run = subprocess.run([roam_play, "--size", size, "-"], input=script(tapped_names()), text=True, cwd=HERE,
                         capture_output=True, timeout=600)
    if run.returncode != 0:
        print(run.stderr, file=sys.stderr)
        sys.exit(1)
    reports = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
    found = [fault for report in reports for fault in faults(report)]
    if found:
        print(f"At {size}:", *found, sep="\n", file=sys.stderr)
        sys.exit(1)
    print(f"{len(reports)} looks at {len({report['scene'] for report in reports})} scenes found nothing covered")


if __name__ == "__main__":
    main()
