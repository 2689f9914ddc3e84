"""The police station's photo booth in a later start of the game than the one where its officer was met: each new
picture leaves the photo taken before the restart, and the wanted posters already filled, as they were. The second start
draws every frame, as a window does, with the uneven frames of a busy device. Usage: photo_booth_sessions.py ROAM_PLAY"""

import json
import sys
import tempfile
from pathlib import Path

from photo_kept import blocks, fail, play, read_png

# The officer is met and sits in the booth; her photo is laid on the floor, where the next start finds it.
FIRST = """
include include/officer_photo.play
drag "photo(Clone)" to photo_booth/stool+300,-50
wait 1
shot {shot}
dump with CustomTextureSprite active
"""

# She still sits in the booth. A picture, which goes on the first poster, then another, which goes on the second.
LATER = """
until scene main
wait 1
tap play_button/play
until scene dollhouse_town
wait 1
goto dollhouse_police
wait 1
scroll-to photo_booth/stool
wait 0.5
tap photo_booth/lens
stats 4
shot {one}
dump with CustomTextureSprite active
tap photo_booth/lens
stats 4
shot {two}
dump with CustomTextureSprite active
"""

FIRST_POSTER = "wanted_c/picture"
SECOND_POSTER = "wanted_a/picture"
RESTARTED_TOLERANCE = 30


def pictures(output):
    """Each dump's pictures: path and world place, with their rectangle on the screen."""
    dumps = [json.loads(line)["objects"] for line in output.splitlines() if line.startswith('{"scene"')]
    return [[(o["path"], tuple(o["world"]), o["screen"]) for o in objects] for objects in dumps]


def find(shown, ending=None, near=None):
    for path, world, rect in shown:
        if ending and path.endswith(ending):
            return rect
        if near and abs(world[0] - near[0]) < 0.1 and abs(world[1] - near[1]) < 0.1:
            return rect
    fail(f"no picture {ending or near} among {[p for p, _, _ in shown]}")


def differ(before, after, tolerance=12):
    return max(abs(a - b) for x, y in zip(before, after) for a, b in zip(x, y)) > tolerance


def is_blank(look):
    return max(max(c) - min(c) for c in zip(*look)) < 8


def main():
    roam_play = str(Path(sys.argv[1]).resolve())
    with tempfile.TemporaryDirectory() as folder:
        data, first, one, two = (Path(folder) / name for name in ("data", "first.png", "one.png", "two.png"))
        [taken] = pictures(play(roam_play, data, FIRST.format(shot=first)))
        earlier = next((world, rect) for path, world, rect in taken if path.endswith("photo(Clone)/picture"))
        after_one, after_two = pictures(play(roam_play, data, LATER.format(one=one, two=two), ["--uneven-frames"]))

        looks = {"the earlier photo": (blocks(read_png(first), earlier[1]),
                                       blocks(read_png(one), find(after_one, near=earlier[0])),
                                       blocks(read_png(two), find(after_two, near=earlier[0]))),
                 "the first poster": (None,
                                      blocks(read_png(one), find(after_one, FIRST_POSTER)),
                                      blocks(read_png(two), find(after_two, FIRST_POSTER)))}
        for name, (kept, shown, later) in looks.items():
            # Drawn at another fraction of a pixel after a restart, its blocks differ a little.
            if kept and differ(kept, shown, RESTARTED_TOLERANCE):
                fail(f"{name} shows another picture after a restart:\n{kept}\n{shown}")
            if is_blank(shown):
                fail(f"{name} shows no picture after the first new one: {shown}")
            if differ(shown, later):
                fail(f"{name} changes when the next picture is taken:\n{shown}\n{later}")
        for name, ending in (("the second poster", SECOND_POSTER), ("the display", "display/screen")):
            if is_blank(blocks(read_png(two), find(after_two, ending))):
                fail(f"{name} shows no picture")


if __name__ == "__main__":
    main()
