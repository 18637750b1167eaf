#!/usr/bin/env python3
"""Writes the WAV reader's fuzz seeds into a folder: two short PCM clips, 16-bit mono and 8-bit
stereo, each 128 bytes of samples at 8000 Hz. They are made at configure time rather than kept in
git, as every other WAV of the game is made from its recipe."""

import os
import struct
import sys

RATE = 8000
SAMPLE_BYTES = 128


def clip(channels, bits):
    block = channels * bits // 8
    samples = bytes((i * 37) % 256 for i in range(SAMPLE_BYTES))
    fmt = struct.pack("<HHIIHH", 1, channels, RATE, RATE * block, block, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(samples)) + samples
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for name, channels, bits in (("mono16.wav", 1, 16), ("stereo8.wav", 2, 8)):
        with open(os.path.join(folder, name), "wb") as out:
            out.write(clip(channels, bits))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
