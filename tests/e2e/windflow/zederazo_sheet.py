#!/usr/bin/env python3
"""Checks the run-data sheet's General page as saved: its height list, the tallest white
box down the page's middle, shows one line of text for each of the run's heights.

  zederazo_sheet.py PNG HEIGHTS
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from pixels import Picture  # noqa: E402


def white(c):
    return min(c) > 250


def list_lines(pic):
    """The lines of text in the tallest white box down the picture's middle; None without one."""
    pic.at(0, 0)
    x = pic.width // 2
    # The white runs down the middle column; the list is the tallest.
    runs, start = [], None
    for y in range(pic.height):
        if white(pic.at(x, y)):
            start = y if start is None else start
        elif start is not None:
            runs.append((y - start, start, y))
            start = None
    if not runs:
        return None
    _, top, bottom = max(runs)
    left = x
    while left > 0 and white(pic.at(left - 1, bottom - 3)):
        left -= 1
    # Rows of text: bands of rows with dark ink near the list's left edge.
    lines, inked = 0, False
    for y in range(top + 1, bottom - 1):
        ink = any(max(pic.at(xx, y)) < 128 for xx in range(left + 2, min(left + 80, pic.width)))
        if ink and not inked:
            lines += 1
        inked = ink
    return lines


def main(path, heights):
    lines = list_lines(Picture(path))
    if lines is None:
        print("no white box down the page", file=sys.stderr)
        return 1
    if lines != heights:
        print("the height list shows", lines, "lines, not", heights, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], int(sys.argv[2])))
