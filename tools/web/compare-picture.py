#!/usr/bin/env python3
"""Compares a picture of the browser game with its committed copy, as the README's are checked.

    tools/web/compare-picture.py FRESH COMMITTED [--update]

The same size and a mean colour within the README check's tolerance pass; --update copies the
fresh picture over the committed one.
"""
import argparse
import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "docs"))
from check_screenshots import MEAN_TOLERANCE, read_png  # noqa: E402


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
    want, got = read_png(args.committed), read_png(args.fresh)
    drift = max(abs(a - b) for a, b in zip(want[2], got[2]))
    if want[:2] != got[:2]:
        print(f"{name}: {got[0]} x {got[1]}, the committed picture is {want[0]} x {want[1]}")
        return 1
    if drift > MEAN_TOLERANCE:
        print(f"{name}: the mean colour moved by {drift:.1f} (more than {MEAN_TOLERANCE})")
        return 1
    print(f"{name}: matches (mean colour within {drift:.1f})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
