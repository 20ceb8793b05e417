#!/usr/bin/env python3
"""Writes assets/audio/tone.mp3, the short song that the music player's scenarios pick.

One second of a 440 Hz tone, mono at 44.1 kHz, written as a WAV and encoded with Debian's `lame`
(scripts/setup installs it) at 32 kbit/s, so the file stays a few kilobytes.

Usage:
  python3 tools/make_audio.py --out assets/audio/tone.mp3
"""

import argparse
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
SECONDS = 1.0
FREQUENCY = 440.0
AMPLITUDE = 8000


def write_wav(path):
    frames = int(RATE * SECONDS)
    samples = (int(AMPLITUDE * math.sin(2 * math.pi * FREQUENCY * i / RATE)) for i in range(frames))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", s) for s in samples))


def main(argv):
    parser = argparse.ArgumentParser(description="Write the music player's test song.")
    parser.add_argument("--out", metavar="FILE", required=True, help="the MP3 to write")
    args = parser.parse_args(argv)
    with tempfile.TemporaryDirectory() as scratch:
        wav = os.path.join(scratch, "tone.wav")
        write_wav(wav)
        try:
            subprocess.run(["lame", "--quiet", "-m", "m", "-b", "32", wav, args.out], check=True)
        except (OSError, subprocess.CalledProcessError) as e:
            print("lame could not encode {}: {}".format(args.out, e), file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
