#!/usr/bin/env python3
"""Keeps the README's pictures in docs/ current.

Each line of docs/screenshots.txt names a picture and the `tiptoe screenshot` arguments that
make it. The check takes every picture again and compares it loosely with the committed one:
the same size, and on a grid of cells over the picture each cell's mean colour within a few steps
per channel, so the art may move a little but a screen that changed where it matters (a cover
that no longer drops, a panel gone, a new backdrop) fails. `--update` writes the pictures anew.
"""

import argparse
import concurrent.futures
import os
import shlex
import struct
import subprocess
import sys
import tempfile
import zlib

GRID = (6, 10)  # cells across and down: a cell of a portrait picture is about square
CELL_TOLERANCE = 12.0  # per channel and cell, out of 255


def _bytewise_adder(length):
    """Adds two rows of `length` bytes held as little-endian integers byte by byte, each sum
    modulo 256, with no carry into the next byte: the whole row at once rather than byte by byte."""
    low = int.from_bytes(b"\x7f" * length, "little")
    high = int.from_bytes(b"\x80" * length, "little")

    def add(a, b):
        return ((a & low) + (b & low)) ^ ((a ^ b) & high)
    return add


def _unfilter_sub(row, channels, add, whole):
    """Each byte plus the rebuilt byte a pixel to its left: a running sum along the row, taken in
    doubling strides (1, 2, 4... pixels) so that each step adds the whole row at once."""
    total, shift = row, channels * 8
    while shift < whole.bit_length():
        total = add(total, total << shift & whole)
        shift *= 2
    return total


def _unfilter_average(line, previous, channels):
    for i in range(len(line)):
        left = line[i - channels] if i >= channels else 0
        line[i] = (line[i] + (left + previous[i]) // 2) & 255


def _unfilter_paeth(line, previous, channels):
    for i in range(channels):  # no left neighbour: the predictor is the byte above
        line[i] = (line[i] + previous[i]) & 255
    for i, up, corner in zip(range(channels, len(line)), previous[channels:], previous):
        left = line[i - channels]
        pa, pb = up - corner, left - corner  # the distances from left + up - corner
        pc = pa + pb
        pa, pb, pc = (pa if pa >= 0 else -pa), (pb if pb >= 0 else -pb), (pc if pc >= 0 else -pc)
        line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255


def read_png(path, grid=GRID):
    """(width, height, cells) of an 8-bit RGB or RGBA, non-interlaced PNG: `cells` holds the mean
    (r, g, b) of each cell of a grid of grid[0] x grid[1] over the picture, row by row."""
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
    add = _bytewise_adder(stride)
    whole = (1 << stride * 8) - 1
    previous = bytearray(stride)
    columns, rows = grid
    sums = [[0, 0, 0] for _ in range(columns * rows)]
    counts = [0] * (columns * rows)
    edges = [width * k // columns for k in range(columns + 1)]
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            line = bytearray(_unfilter_sub(int.from_bytes(line, "little"), channels, add, whole)
                             .to_bytes(stride, "little"))
        elif kind == 2:
            line = bytearray(add(int.from_bytes(line, "little"), int.from_bytes(previous, "little"))
                             .to_bytes(stride, "little"))
        elif kind == 3:
            _unfilter_average(line, previous, channels)
        elif kind == 4:
            _unfilter_paeth(line, previous, channels)
        row = y * rows // height
        for column in range(columns):
            cell = row * columns + column
            part = line[edges[column] * channels:edges[column + 1] * channels]
            for c in range(3):
                sums[cell][c] += sum(part[c::channels])
            counts[cell] += edges[column + 1] - edges[column]
        previous = line
    return width, height, [tuple(v / max(n, 1) for v in cell) for cell, n in zip(sums, counts)]


def drift_between(want, got):
    """The largest difference of a cell's mean colour between two pictures read by read_png."""
    return max(abs(a - b) for cell_a, cell_b in zip(want[2], got[2]) for a, b in zip(cell_a, cell_b))


def take(tiptoe, docs, name, shot, out):
    """Takes one picture; without a --seed of its own it plays with seed 1, so that the roadside
    decorations stand where they stood in the committed picture."""
    shot = [a.replace("{docs}", docs) for a in shot]
    if "--seed" not in shot:
        shot += ["--seed", "1"]
    os.makedirs(os.path.dirname(out), exist_ok=True)
    return subprocess.run([tiptoe, "screenshot", *shot, "--out", out], capture_output=True, text=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tiptoe")
    parser.add_argument("docs")
    parser.add_argument("--update", action="store_true")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    failures = 0
    with open(os.path.join(args.docs, "screenshots.txt")) as listing:
        entries = [shlex.split(line) for line in listing if line.strip() and not line.lstrip().startswith("#")]
    with tempfile.TemporaryDirectory() as scratch, concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        def fresh_of(name):
            return os.path.join(args.docs, name) if args.update else os.path.join(scratch, name)
        runs = [pool.submit(take, args.tiptoe, args.docs, name, shot, fresh_of(name)) for name, *shot in entries]
        for (name, *_), future in zip(entries, runs):
            run = future.result()
            committed, fresh = os.path.join(args.docs, name), fresh_of(name)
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
            if want[:2] != got[:2]:
                print(f"{name}: {got[0]} x {got[1]}, the committed picture is {want[0]} x {want[1]}")
                failures += 1
                continue
            drift = drift_between(want, got)
            if drift > CELL_TOLERANCE:
                print(f"{name}: a cell's mean colour moved by {drift:.1f} (more than {CELL_TOLERANCE}); "
                      f"if the screen changed on purpose, run {sys.argv[0]} --update")
                failures += 1
            else:
                print(f"{name}: matches (every cell's mean colour within {drift:.1f})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
