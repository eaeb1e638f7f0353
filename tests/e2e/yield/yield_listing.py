#!/usr/bin/env python3
"""Checks the energy yield results listing as saved: one band of inked rows per non-blank
line of the listing, at the listing's line pitch. The listing of a wind farm run against
wind direction with the total for all turbines, over S sectors, is the heading (four lines
and a blank) and the body: the title, three table heading lines, a blank, S rows, a blank
and the totals line.

The power listing of the wind farm (View > Power or Energy Listing, its defaults) over B
speed bins is the heading and the two basis lines, a blank, the title, a blank, the two
table heading lines and B rows.

  yield_listing.py PNG SECTORS
  yield_listing.py PNG power BINS
  yield_listing.py PNG summary TURBINES   (the wind distribution summary: two table
                                           heading lines and one line per turbine)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from zederazo_listing import check_bands  # noqa: E402


def listing_lines(s):
    """1 for a line with text, 0 for a blank one, in listing order."""
    return [1, 1, 1, 1, 0] + [1, 1, 1, 1, 0] + [1] * s + [0, 1]


def power_lines(b):
    return [1, 1, 1, 1, 0] + [1, 1, 0, 1, 0, 1, 1] + [1] * b


if __name__ == "__main__":
    if sys.argv[2] == "summary":
        sys.exit(check_bands(sys.argv[1], [1, 1, 1, 1, 0, 1, 1] + [1] * int(sys.argv[3])))
    if sys.argv[2] == "power":
        sys.exit(check_bands(sys.argv[1], power_lines(int(sys.argv[3]))))
    sys.exit(check_bands(sys.argv[1], listing_lines(int(sys.argv[2]))))
