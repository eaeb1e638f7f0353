#!/usr/bin/env python3
"""Checks the optimisation run-data sheet as saved: a row of TABS tab labels along the top
and, when FIXED is given (the sheet over its General page), the fixed-turbine list, the
tallest white box down the page's middle, with one line of text for each fixed turbine.

  optimisation_sheet.py PNG TABS [FIXED]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from pixels import Picture  # noqa: E402
from zederazo_sheet import list_lines  # noqa: E402


def dark(c):
    return max(c) < 100


def tab_labels(pic):
    """Runs of columns with dark ink in the tab row, labels apart by more than 10 columns (the blank inside "Data Files" is narrower)."""
    labels, gap = 0, 99
    for x in range(pic.width):
        if any(dark(pic.at(x, y)) for y in range(12, 36)):
            if gap > 10:
                labels += 1
            gap = 0
        else:
            gap += 1
    return labels


def main(path, tabs, fixed):
    pic = Picture(path)
    pic.at(0, 0)
    found = tab_labels(pic)
    if found != tabs:
        print("the sheet shows", found, "tab labels, not", tabs)
        return 1
    if fixed is None:
        return 0
    lines = list_lines(pic)
    if lines != fixed:
        print("the fixed-turbine list shows", lines, "lines, not", fixed)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]) if len(sys.argv) > 3 else None))
