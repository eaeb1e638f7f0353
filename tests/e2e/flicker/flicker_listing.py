#!/usr/bin/env python3
"""Checks the shadow flicker listing as saved: one band of inked rows per non-blank line of
the listing, at its line's place on one line pitch. The listing is the page heading (four
lines and a blank) and the window or house summary: title, blank, four heading lines and
one row per window (per house with windows).

  flicker_listing.py PNG ROWS
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from zederazo_listing import check_bands  # noqa: E402


if __name__ == "__main__":
    windows = int(sys.argv[2])
    sys.exit(check_bands(sys.argv[1], [1, 1, 1, 1, 0] + [1, 0, 1, 1, 1, 1] + [1] * windows))
