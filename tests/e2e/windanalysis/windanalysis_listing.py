#!/usr/bin/env python3
"""Checks the wind analysis listing as saved: one band of inked rows per non-blank line of
the listing file that View > Export Listing... wrote (the heading once, then the body), at
its line's place on one line pitch.

  windanalysis_listing.py PNG WWX
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from zederazo_listing import check_bands  # noqa: E402


if __name__ == "__main__":
    with open(sys.argv[2], "rb") as f:
        lines = f.read().decode("latin-1").split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    sys.exit(check_bands(sys.argv[1], [1 if line.strip() else 0 for line in lines]))
