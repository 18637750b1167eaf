#!/usr/bin/env python3
"""Compares a picture of the browser game with its committed copy, as the README's are checked.

    tools/web/compare-picture.py FRESH COMMITTED [--update]

The same size and a mean colour within the README check's tolerance pass. The README's pictures
are compared cell by cell, but they are taken at a fixed moment of a seeded run; a live page
keeps moving (the idle cat, the native ad that rotates), so its pictures are compared whole, as
one cell. --update copies the fresh picture over the committed one.
"""
import argparse
import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "docs"))
from check_screenshots import CELL_TOLERANCE, drift_between, read_png  # noqa: E402

WHOLE = (1, 1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("fresh")
    parser.add_argument("committed")
    parser.add_argument("--update", action="store_true")
    args = parser.parse_args()
    name = os.path.basename(args.committed)
    if args.update:
        shutil.copyfile(args.fresh, args.committed)
        print(f"{name}: written")
        return 0
    if not os.path.exists(args.committed):
        print(f"{name}: no committed picture; run the browser test with --update")
        return 1
    want, got = read_png(args.committed, grid=WHOLE), read_png(args.fresh, grid=WHOLE)
    drift = drift_between(want, got)
    if want[:2] != got[:2]:
        print(f"{name}: {got[0]} x {got[1]}, the committed picture is {want[0]} x {want[1]}")
        return 1
    if drift > CELL_TOLERANCE:
        print(f"{name}: the mean colour moved by {drift:.1f} (more than {CELL_TOLERANCE})")
        return 1
    print(f"{name}: matches (mean colour within {drift:.1f})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
