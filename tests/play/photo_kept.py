"""A photo taken at the police station shows the same picture when the game is started again, and its picture file is
forgotten at the next start once no save knows the photo. Usage: photo_kept.py ROAM_PLAY"""

import json
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

HERE = Path(__file__).parent

TAKE = """
include include/officer_photo.play
scroll-to "photo(Clone)"
wait 0.5
shot {shot}
dump "photo(Clone)/picture" depth 0
press doll_police_officer/torso
move 10 360 0.5
until visible front_door/door
wait 0.6
move 300 360 0.1
wait 1
move front_door/door 0.5
until scene dollhouse_town
release
wait 1
"""

AGAIN = """
until scene main
wait 1
tap play_button/play
until scene dollhouse_town
wait 1
goto dollhouse_police
wait 1
scroll-to "photo(Clone)"
wait 0.5
shot {shot}
dump "photo(Clone)/picture" depth 0
"""

# Into the town, which reads the saves.
NOTHING = """
until scene main
wait 1
tap play_button/play
until scene dollhouse_town
wait 1
"""


def fail(why):
    print(why, file=sys.stderr)
    sys.exit(1)


def play(roam_play, data, script, options=()):
    run = subprocess.run([roam_play, "--data", str(data), *options, "-"], input=script, text=True, cwd=HERE,
                         capture_output=True, timeout=120)
    if run.returncode != 0:
        fail(f"roam-play failed:\n{run.stderr}")
    return run.stdout


def picture_rect(dump):
    for line in dump.splitlines():
        if line.startswith("{"):
            return json.loads(line)["objects"][0]["screen"]
    fail("no dump of the photo's picture")


def read_png(path):
    """Rows of (r, g, b) of an 8-bit RGB or RGBA PNG without interlacing."""
    data = path.read_bytes()
    chunks, at = {}, 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks.setdefault(kind, b"")
        chunks[kind] += data[at + 8:at + 8 + length]
        at += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    if depth != 8 or colour not in (2, 6):
        fail(f"{path} is not an 8-bit RGB or RGBA PNG")
    size = 3 if colour == 2 else 4
    raw, stride, rows, above = zlib.decompress(chunks[b"IDAT"]), width * size, [], bytearray(width * size)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - size] if x >= size else 0
            up, corner = above[x], above[x - size] if x >= size else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), left), (abs(guess - up), up), (abs(guess - corner), corner),
                           key=lambda pair: pair[0])
                line[x] = (line[x] + near[1]) & 0xFF
        rows.append([tuple(line[x * size:x * size + 3]) for x in range(width)])
        above = line
    return rows


def blocks(rows, rect, across=4):
    """The mean colour of each of across x across blocks of the inner half of the rectangle."""
    left, top, width, height = rect
    left, top, width, height = left + width // 4, top + height // 4, width // 2, height // 2
    means = []
    for by in range(across):
        for bx in range(across):
            pixels = [rows[y][x] for y in range(top + by * height // across, top + (by + 1) * height // across)
                      for x in range(left + bx * width // across, left + (bx + 1) * width // across)]
            means.append(tuple(sum(pixel[c] for pixel in pixels) / len(pixels) for c in range(3)))
    return means


def main():
    roam_play = str(Path(sys.argv[1]).resolve())
    with tempfile.TemporaryDirectory() as folder:
        data, first, second = Path(folder) / "data", Path(folder) / "first.png", Path(folder) / "second.png"
        taken = picture_rect(play(roam_play, data, TAKE.format(shot=first)))
        pictures = list(data.glob("item.*.png"))
        if len(pictures) != 1:
            fail(f"expected one photo's picture beside the saves, found {[p.name for p in pictures]}")
        again = picture_rect(play(roam_play, data, AGAIN.format(shot=second)))
        if taken[2:] != again[2:]:
            fail(f"the photo is drawn at another size: {taken} and {again}")
        before, after = blocks(read_png(first), taken), blocks(read_png(second), again)
        if max(abs(a - b) for x, y in zip(before, after) for a, b in zip(x, y)) > 12:
            fail(f"the photo shows another picture after a restart:\n{before}\n{after}")
        # A blank print is one colour all over.
        if max(max(c) - min(c) for c in zip(*before)) < 8:
            fail(f"the photo shows no picture: {before}")
        # Once no save knows the photo, the next start forgets its picture.
        (data / "progress_dollhouse_police.dat").unlink()
        play(roam_play, data, NOTHING)
        if list(data.glob("item.*.png")):
            fail("the picture of a photo that is no longer saved is still kept")


if __name__ == "__main__":
    main()
