#!/usr/bin/env python3
"""Checks the energy yield results listing as saved: one band of inked rows per non-blank
line of the listing, at the listing's line pitch. The listing of a wind farm run against
wind direction with the total for all turbines, over S sectors, is the heading (four lines
and a blank) and the body: the title, three table heading lines, a blank, S rows, a blank
and the totals line.

  yield_listing.py PNG SECTORS
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zederazo_listing import check_bands  # noqa: E402


def listing_lines(s):
    """1 for a line with text, 0 for a blank one, in listing order."""
    return [1, 1, 1, 1, 0] + [1, 1, 1, 1, 0] + [1] * s + [0, 1]


if __name__ == "__main__":
    sys.exit(check_bands(sys.argv[1], listing_lines(int(sys.argv[2]))))
