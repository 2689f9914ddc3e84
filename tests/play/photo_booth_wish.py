"""On a later day than the one where the officer was met and sat in the photo booth, she has a wish of her own, and its
cloud shows above her head while she sits there. A tap on the booth's lens takes her picture and opens no wishes, and
a tap on the cloud still opens them. Usage: photo_booth_wish.py ROAM_PLAY"""

import sys
import tempfile
from pathlib import Path

from photo_kept import play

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
until photo_booth Animator.state waiting
until doll_police_officer/needs Animator.params.on true
wait 0.5
tap doll_police_officer/needs
wait 0.5
expect needs_help Object.active true
"""


def main():
    roam_play = str(Path(sys.argv[1]).resolve())
    with tempfile.TemporaryDirectory() as folder:
        data = Path(folder) / "data"
        play(roam_play, data, FIRST, ["--clock", MET_ON])
        play(roam_play, data, LATER, ["--clock", NEXT_DAY])


if __name__ == "__main__":
    main()
