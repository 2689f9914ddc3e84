"""The preview of a recording plays its sound with its pictures, and holds it while paused: the town is recorded, the
preview played for three seconds and paused for three, and the game's mix is louder while it plays, by the sound of
the recording over the town's own. Usage: preview_sound.py ROAM_PLAY

The town's steady sound is a hum, and played back over the live one it can as well cancel it as add to it, by how far
apart the two are. So the recording carries the answers of a dog and three dolls to taps, which nothing plays live
while the preview does."""

import math
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

HERE = Path(__file__).parent

# It ends with PAUSED seconds of the paused preview, after PLAYED seconds of it playing.
PLAYED, PAUSED = 3, 3
SCRIPT = f"""
include include/to_town.play
press record_place/record
wait 1.2
release
until visible microphone_popup/panel
tap game_sound
until visible video_panel/count
wait 3.5
tap toys/dog
wait 0.5
tap doll_mom
wait 0.5
tap doll_dad
wait 0.5
tap doll_kidsis
wait 3
tap record_place/record
until visible video_panel/preview/panel
wait 1
tap video_panel/preview/panel/content/play
wait {PLAYED / 2}
shot {{shot}}
wait {PLAYED / 2}
tap video_panel/preview/panel/content/play
expect video_panel VideoPanel.playing false
wait {PAUSED}
"""


def fail(why):
    print(why, file=sys.stderr)
    sys.exit(1)


def loudness(samples, rate, start, end):
    """Of a stretch of interleaved stereo, in seconds from the end."""
    part = samples[len(samples) - int(start * rate) * 2:len(samples) - int(end * rate) * 2]
    return math.sqrt(sum(sample * sample for sample in part) / len(part)) / 32768


def main():
    roam_play = str(Path(sys.argv[1]).resolve())
    with tempfile.TemporaryDirectory() as folder:
        mix, shot = Path(folder) / "mix.wav", Path(folder) / "preview.png"
        run = subprocess.run([roam_play, "--data", str(Path(folder) / "data"), "--record", str(mix), "-"],
                             input=SCRIPT.format(shot=shot), text=True, cwd=HERE, capture_output=True, timeout=120)
        if run.returncode != 0:
            fail(f"roam-play failed:\n{run.stderr}")
        with wave.open(str(mix)) as heard:
            rate, frames = heard.getframerate(), heard.readframes(heard.getnframes())
        samples = memoryview(frames).cast("h")
        # Half a second is left out at either side of each part, for the taps' own sounds.
        playing = loudness(samples, rate, PAUSED + PLAYED - 0.5, PAUSED + 0.5)
        paused = loudness(samples, rate, PAUSED - 0.5, 0.5)
        if playing < paused * 1.2:
            fail(f"the preview is not heard: the mix is {playing:.4f} loud while it plays, {paused:.4f} paused")


if __name__ == "__main__":
    main()
