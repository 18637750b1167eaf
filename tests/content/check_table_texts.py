#!/usr/bin/env python3
"""The texts of the game's own tables agree in number with the count they name.

A mission or event row reads "Win 3 levels", "Get 1 item from the store": the number before a
noun is the row's count, and the noun is singular for 1 and plural otherwise (a mass noun such as
gold has one form). A capitalised word between them ("3 Halloween levels") is read past.
"""

import json
import pathlib
import re
import sys

MASS_NOUNS = {"gold"}
COUNTED = re.compile(r"\b(\d+) (?:[A-Z][a-z]+ )?([a-z]+)\b")


def faults_in(text):
    """The number-noun pairs of `text` that disagree, as messages."""
    faults = []
    for number, noun in COUNTED.findall(text):
        if noun in MASS_NOUNS:
            continue
        plural = noun.endswith("s")
        if (int(number) == 1) == plural:
            faults.append(f'"{number} ... {noun}" in "{text}"')
    return faults


def main(tables):
    faults = []
    for path in sorted(pathlib.Path(tables).glob("*.json")):
        rows = json.loads(path.read_text(encoding="utf-8"))
        for row in rows if isinstance(rows, list) else []:
            detail = row.get("detail") if isinstance(row, dict) else None
            if isinstance(detail, str):
                faults += [f"{path.name} row {row.get('id')}: {f}" for f in faults_in(detail)]
    # The rule itself, on texts that must pass and fail.
    for text, expected in [("Get 1 item from the store", 0), ("Get 1 items from the store", 1),
                           ("Win 3 Halloween levels", 0), ("Win 3 level", 1), ("Spend 300 gold", 0)]:
        if len(faults_in(text)) != expected:
            faults.append(f'the check reads "{text}" wrongly')
    for fault in faults:
        print(fault)
    print(f"{len(faults)} disagreements")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
