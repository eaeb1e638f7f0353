#!/usr/bin/env python3
"""Checks a detailed shadow flicker listing as saved beside its export: one band of inked
rows per non-blank line of the exported listing (the page heading, then the body), at its
line's place on one line pitch.

  flicker_detail.py PNG WKX
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zederazo_listing import check_bands  # noqa: E402


if __name__ == "__main__":
    with open(sys.argv[2], "rb") as f:
        text = f.read().decode("latin-1").split("\r\n")
    if text and text[-1] == "":
        text.pop()
    sys.exit(check_bands(sys.argv[1], [1 if line.strip() else 0 for line in text]))
