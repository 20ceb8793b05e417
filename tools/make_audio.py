#!/usr/bin/env python3
"""Writes a song for the music player's scenarios and benchmark: a 440 Hz tone, written as a WAV
and encoded with Debian's `lame` (scripts/setup installs it).

The default is assets/audio/tone.mp3: one second, mono, 64 kbit/s, eight kilobytes; it decodes to
exactly one second (at 32 kbit/s the encoder's padding is left on).

Usage:
  python3 tools/make_audio.py --out assets/audio/tone.mp3
  python3 tools/make_audio.py --seconds 180 --kbps 192 --channels 2 --out /tmp/long.mp3
"""

import argparse
import array
import math
import os
import subprocess
import sys
import tempfile
import wave

RATE = 44100
FREQUENCY = 440  # whole cycles a second, so one second of samples repeats seamlessly
AMPLITUDE = 8000


def write_wav(path, seconds, channels):
    second = array.array("h")
    for i in range(RATE):
        sample = int(AMPLITUDE * math.sin(2 * math.pi * FREQUENCY * i / RATE))
        second.extend([sample] * channels)
    frames = int(RATE * seconds)
    with wave.open(path, "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(RATE)
        whole, rest = divmod(frames, RATE)
        data = second.tobytes()
        for _ in range(whole):
            out.writeframes(data)
        out.writeframes(data[:rest * channels * 2])


def main(argv):
    parser = argparse.ArgumentParser(description="Write a test song as MP3.")
    parser.add_argument("--out", metavar="FILE", required=True, help="the MP3 to write")
    parser.add_argument("--seconds", type=float, default=1.0)
    parser.add_argument("--kbps", type=int, default=64, help="constant bit rate")
    parser.add_argument("--channels", type=int, choices=(1, 2), default=1)
    args = parser.parse_args(argv)
    with tempfile.TemporaryDirectory() as scratch:
        wav = os.path.join(scratch, "tone.wav")
        write_wav(wav, args.seconds, args.channels)
        mode = "m" if args.channels == 1 else "j"
        # At 44.1 kHz, the rate the game plays.
        command = ["lame", "--quiet", "--resample", "44.1", "-m", mode, "-b", str(args.kbps), wav,
                   args.out]
        try:
            subprocess.run(command, check=True)
        except (OSError, subprocess.CalledProcessError) as e:
            print("lame could not encode {}: {}".format(args.out, e), file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
