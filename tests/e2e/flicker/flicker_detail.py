#!/usr/bin/env python3
"""Checks a detailed shadow flicker listing as saved beside its export: one band of inked
rows per non-blank line of the exported listing (the page heading, then the body), at its
line's place on one line pitch. With the picture of the listing's first page as a third
argument, the first picture is the listing moved on by a page: its whole lines are the
export's lines from one past the first page's last whole line or later, on the first page's
pitch.

  flicker_detail.py PNG WKX [FIRST_PAGE_PNG]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from zederazo_listing import check_bands, view_bands  # noqa: E402


def check_moved_on(png, first, lines):
    bands0, rows0 = view_bands(first)
    bands, rows = view_bands(png)
    text = [k for k, on in enumerate(lines) if on]
    # The first page starts with the export's first line: its pitch from the last whole band.
    whole0 = [b for b in bands0 if b[1] < rows0 - 1]
    if len(whole0) < 3:
        print("the first page shows fewer than three lines")
        return 1
    pitch = (whole0[-1][0] - whole0[0][0]) / float(text[len(whole0) - 1])
    shown = text[len(whole0) - 1]  # the first page's last whole line
    # The moved page: bands cut by the area's top or bottom left out; a shorter band away
    # from both (a heading without descenders) is a whole line.
    height = max(b[1] - b[0] for b in whole0)
    moved = [b for b in bands if b[0] > 0 and b[1] < rows - 1 and
             (b[1] - b[0] >= height - 2 or pitch <= b[0] <= rows - 1 - 2 * pitch)]
    if len(moved) < 3:
        print("the moved page shows fewer than three lines")
        return 1
    steps = [round((b[0] - moved[0][0]) / pitch) for b in moved]
    for first_line in text:
        if first_line <= shown:
            continue
        want = [k - first_line for k in text if k >= first_line][:len(steps)]
        if want == steps:
            print("moved on to line %d (the first page showed lines 0 to %d), %d lines on a pitch of %.2f"
                  % (first_line, shown, len(steps), pitch))
            return 0
    print("the moved page's lines (steps %s) are no run of the export's lines after line %d" % (steps, shown))
    return 1


if __name__ == "__main__":
    with open(sys.argv[2], "rb") as f:
        text = f.read().decode("latin-1").split("\r\n")
    if text and text[-1] == "":
        text.pop()
    lines = [1 if line.strip() else 0 for line in text]
    if len(sys.argv) > 3:
        sys.exit(check_moved_on(sys.argv[1], sys.argv[3], lines))
    sys.exit(check_bands(sys.argv[1], lines))
