"""On a later day than the one where the officer was met and sat in the photo booth, she has a wish of her own, and its
cloud shows above her head while she sits there. A tap on the booth's lens takes her picture and opens no wishes, and
a tap on the cloud still opens them. Wishes opened while the booth counts down dim the scene behind them, but not the
picture: it looks as the one taken just before. Usage: photo_booth_wish.py ROAM_PLAY"""

import sys
import tempfile
from pathlib import Path

from photo_kept import fail, play, read_png

MET_ON = "2026-01-05T10:00:00Z"
NEXT_DAY = "2026-01-06T10:00:00Z"

# The officer is met and left sitting in the booth.
FIRST = """
include include/officer_photo.play
"""

# The day's new wishes give her one: while its cloud shows, the lens and the cloud each answer their own tap.
LATER = """
include include/from_title.play
until visible close_calendar
wait 1
tap close_calendar
until visible next_page
wait 0.5
tap next_page
until reveal reveal.active false
wait 1
goto dollhouse_police
wait 1
scroll-to photo_booth/stool
wait 0.5
expect photo_booth/stool DollhouseSurface.occupiedBy doll_police_officer
expect doll_police_officer NeedsObject.taskIndex != -1
until doll_police_officer/needs Animator.params.on true
wait 0.5
tap photo_booth/lens
wait 0.2
expect needs_help Object.active false
expect photo_booth Animator.state shooting
stats 3
until photo_booth Animator.state waiting
until doll_police_officer/needs Animator.params.on true
wait 0.5
tap doll_police_officer/needs
wait 0.5
expect needs_help Object.active true
tap needs_help/panel/close
until gone needs_help
wait 0.5

# The wishes are opened while the booth counts down, and the picture is taken under them. Frames are drawn meanwhile, as
# in a window, so that each picture is drawn when it is taken.
until doll_police_officer/needs Animator.params.on true
wait 0.5
tap photo_booth/lens
wait 0.2
expect photo_booth Animator.state shooting
tap doll_police_officer/needs
wait 0.5
expect needs_help Object.active true
stats 3
until photo_booth Animator.state waiting
tap needs_help/panel/close
until gone needs_help
wait 1
"""


def mean_colour(path):
    pixels = [pixel for row in read_png(path) for pixel in row]
    return [sum(pixel[c] for pixel in pixels) / len(pixels) for c in range(3)]


def main():
    roam_play = str(Path(sys.argv[1]).resolve())
    with tempfile.TemporaryDirectory() as folder:
        data = Path(folder) / "data"
        play(roam_play, data, FIRST, ["--clock", MET_ON])
        play(roam_play, data, LATER, ["--clock", NEXT_DAY])
        pictures = sorted(data.glob("item.*.png"), key=lambda p: p.stat().st_mtime)
        if len(pictures) != 2:
            fail(f"expected the day's two pictures, found {[p.name for p in pictures]}")
        # The same officer on the same seat: the popup's dimming darkens a picture by about a third.
        alone, under_wishes = mean_colour(pictures[0]), mean_colour(pictures[1])
        if max(abs(a - b) for a, b in zip(alone, under_wishes)) > 8:
            fail(f"the picture taken under the wishes looks otherwise: {under_wishes} against {alone}")


if __name__ == "__main__":
    main()
