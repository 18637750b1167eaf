#!/usr/bin/env python3
"""Keeps the README's pictures in docs/ current.

Each line of docs/screenshots.txt names a picture and the `tiptoe screenshot` arguments that
make it. The check takes every picture again and compares it loosely with the committed one:
the same size, and a mean colour within a few steps per channel, so the art may move a little but
a screen that changed (a panel gone, a new backdrop) fails. `--update` writes the pictures anew.
"""

import argparse
import os
import shlex
import struct
import subprocess
import sys
import tempfile
import zlib

MEAN_TOLERANCE = 12.0  # per channel, out of 255


def read_png(path):
    """(width, height, mean (r, g, b)) of an 8-bit RGB or RGBA, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB/RGBA non-interlaced pictures are read")
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(idat)
    previous = bytearray(stride)
    sums = [0, 0, 0]
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        for c in range(3):
            sums[c] += sum(line[c::channels])
        previous = line
    count = width * height
    return width, height, tuple(s / count for s in sums)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tiptoe")
    parser.add_argument("docs")
    parser.add_argument("--update", action="store_true")
    args = parser.parse_args()
    failures = 0
    with open(os.path.join(args.docs, "screenshots.txt")) as listing, tempfile.TemporaryDirectory() as scratch:
        for number, line in enumerate(listing, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            name, *shot = shlex.split(line)
            committed = os.path.join(args.docs, name)
            fresh = committed if args.update else os.path.join(scratch, name)
            shot = [a.replace("{docs}", args.docs) for a in shot]
            run = subprocess.run([args.tiptoe, "screenshot", *shot, "--out", fresh], capture_output=True, text=True)
            if run.returncode != 0:
                print(f"{name}: tiptoe screenshot failed: {run.stderr.strip().splitlines()[-1:]}")
                failures += 1
                continue
            if args.update:
                print(f"{name}: written")
                continue
            if not os.path.exists(committed):
                print(f"{name}: no committed picture; run {sys.argv[0]} --update")
                failures += 1
                continue
            want, got = read_png(committed), read_png(fresh)
            drift = max(abs(a - b) for a, b in zip(want[2], got[2]))
            if want[:2] != got[:2]:
                print(f"{name}: {got[0]} x {got[1]}, the committed picture is {want[0]} x {want[1]}")
                failures += 1
            elif drift > MEAN_TOLERANCE:
                print(f"{name}: the mean colour moved by {drift:.1f} (more than {MEAN_TOLERANCE}); "
                      f"if the screen changed on purpose, run {sys.argv[0]} --update")
                failures += 1
            else:
                print(f"{name}: matches (mean colour within {drift:.1f})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
