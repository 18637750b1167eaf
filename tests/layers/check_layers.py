#!/usr/bin/env python3
"""Checks that no file of a lower layer includes a header of a higher one.

The layers, lowest first: engine < sdk < game/data < game/platform < game/events, game/ads
< game/gameplay, game/objects < game/ui < game/scenes < app. Folders of one layer may include
each other. Only engine/ includes SDL2 or Box2D; only sdk/ and engine/net include curl.

  check_layers.py ROOT       checks the tree at ROOT; one line per fault, exit 1 if any
  check_layers.py --self-test  checks that a small tree with faults is caught
"""

import pathlib
import re
import sys
import tempfile

LAYERS = [
    ("engine/", 0),
    ("sdk/", 1),
    ("game/data/", 2),
    ("game/platform/", 3),
    ("game/events/", 4),
    ("game/ads/", 4),
    ("game/gameplay/", 5),
    ("game/objects/", 5),
    ("game/ui/", 6),
    ("game/scenes/", 7),
    ("app/", 8),
]
LAYER_NAMES = {rank: [p.rstrip("/") for p, r in LAYERS if r == rank] for _, rank in LAYERS}
# Outside libraries and the folders that may include them.
LIBRARY_OWNERS = [
    (re.compile(r"^(SDL2?/|SDL[_.]|box2d/)"), ("engine/",)),
    (re.compile(r"^curl/"), ("sdk/", "engine/net/")),
]
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.M)
SOURCES = (".h", ".hpp", ".cpp", ".cc")


def rank_of(path):
    for prefix, rank in LAYERS:
        if path.startswith(prefix):
            return rank
    return None


def faults(root):
    root = pathlib.Path(root)
    out = []
    for prefix, rank in LAYERS:
        folder = root / prefix
        if not folder.is_dir():
            continue
        for f in sorted(folder.rglob("*")):
            if f.suffix not in SOURCES or not f.is_file():
                continue
            rel = f.relative_to(root).as_posix()
            text = f.read_text(encoding="utf-8", errors="replace")
            for included in INCLUDE.findall(text):
                target = rank_of(included)
                if target is not None and target > rank:
                    out.append(f"{rel}: includes {included} ({'/'.join(LAYER_NAMES[target])} is above "
                               f"{'/'.join(LAYER_NAMES[rank])})")
                for pattern, owners in LIBRARY_OWNERS:
                    if pattern.match(included) and not rel.startswith(owners):
                        out.append(f"{rel}: includes {included} (only {' and '.join(owners)} may)")
    return out


def self_test():
    files = {
        "engine/core/A.h": '#include <SDL2/SDL.h>\n#include "engine/core/B.h"\n',
        "game/data/D.h": '#include "game/ui/Panel.h"\n',               # data above ui: fault
        "game/gameplay/G.cpp": '#include "game/objects/O.h"\n',        # same layer: fine
        "game/objects/O.h": '  #  include "game/scenes/S.h"\n',        # fault, odd spacing
        "game/ui/U.cpp": '#include <SDL2/SDL.h>\n#include "game/gameplay/G.h"\n',  # SDL outside engine
        "app/M.cpp": '#include "game/scenes/S.h"\n#include <curl/curl.h>\n',       # curl outside sdk
    }
    with tempfile.TemporaryDirectory() as tmp:
        for name, text in files.items():
            p = pathlib.Path(tmp) / name
            p.parent.mkdir(parents=True, exist_ok=True)
            p.write_text(text)
        found = faults(tmp)
    expected = ["game/data/D.h", "game/objects/O.h", "game/ui/U.cpp", "app/M.cpp"]
    caught = sorted(line.split(":")[0] for line in found)
    if caught != sorted(expected):
        print("self-test: expected faults in", sorted(expected), "but found", found)
        return 1
    print("self-test: OK")
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    found = faults(argv[1])
    for line in found:
        print(line)
    if found:
        return 1
    print("layers: OK")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
