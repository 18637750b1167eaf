#!/usr/bin/env python3
"""The screenshot check tells apart pictures that one mean colour cannot: the dropped cover and
the watcher's look differ by about 2 as wholes, but by far more in the cells where they differ."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_screenshots  # noqa: E402

DOCS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs")


def picture(name, grid=check_screenshots.GRID):
    return check_screenshots.read_png(os.path.join(DOCS, name), grid)


class GridCheck(unittest.TestCase):
    def test_one_mean_cannot_tell_the_cover_from_the_look(self):
        drift = check_screenshots.drift_between(picture("cover.png", (1, 1)), picture("look.png", (1, 1)))
        self.assertLess(drift, check_screenshots.CELL_TOLERANCE)

    def test_the_grid_tells_them_apart(self):
        drift = check_screenshots.drift_between(picture("cover.png"), picture("look.png"))
        self.assertGreater(drift, 3 * check_screenshots.CELL_TOLERANCE)

    def test_a_picture_matches_itself(self):
        self.assertEqual(check_screenshots.drift_between(picture("home.png"), picture("home.png")), 0)

    def test_cells_cover_the_picture(self):
        width, height, cells = picture("home.png")
        self.assertEqual((width, height), (540, 960))
        self.assertEqual(len(cells), 6 * 10)


if __name__ == "__main__":
    unittest.main()
