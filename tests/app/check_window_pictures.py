#!/usr/bin/env python3
"""Reads what the window game's pictures show, taken every few frames of an unattended play:
the loading scene with its bar filling, then the home screen with PLAY, then the road. Each
picture is told by a few places of the 540 x 960 frame (mean colours of small cells): the night
sky and the loading bar, the day sky, the green PLAY button. Anything else (the loading scene's
full-screen ad) is passed over. Exit 1, naming the pictures, when a scene is missing or they come
in the wrong order."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs"))
from check_screenshots import read_png  # noqa: E402

GRID = (27, 48)  # cells of 20 x 20 pixels on a 540 x 960 frame
SKY = (20, 170)
PLAY = (270, 810)
BAR_ROW = 760


def colour(cells, width, height, x, y):
    return cells[(y * GRID[1] // height) * GRID[0] + x * GRID[0] // width]


def is_bar(c):
    return c[0] > 150 and c[2] < 120


def scene_of(path):
    width, height, cells = read_png(path, GRID)
    sky = colour(cells, width, height, *SKY)
    play = colour(cells, width, height, *PLAY)
    bar = sum(is_bar(colour(cells, width, height, x, BAR_ROW)) for x in range(10, width, 20))
    if max(sky) < 70 and bar > 0:
        return "loading", bar
    if sky[2] > 100 and sky[2] > sky[0]:
        green = play[1] > play[0] + 25 and play[1] > play[2] + 25
        return ("home" if green else "road"), 0
    return "other", 0


def main(folder):
    pictures = sorted(f for f in os.listdir(folder) if f.endswith(".png"))
    seen = [(name,) + scene_of(os.path.join(folder, name)) for name in pictures]
    print(" ".join(f"{name}:{scene}" for name, scene, _ in seen))
    order = ["loading", "home", "road"]
    firsts = []
    for scene in order:
        at = [i for i, (_, s, _) in enumerate(seen) if s == scene]
        if not at:
            print(f"no picture shows the {scene} scene")
            return 1
        firsts.append(at[0])
    if firsts != sorted(firsts):
        print("the loading scene, the home screen and the road came in another order")
        return 1
    bars = [fill for _, s, fill in seen if s == "loading"]
    if bars != sorted(bars) or (len(bars) > 1 and bars[0] == bars[-1]):
        print(f"the loading bar did not fill: {bars} cells")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
