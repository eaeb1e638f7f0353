#!/usr/bin/env python3
"""Checks the wind-flow results listing as saved: within the view's white area, one band of
inked rows per non-blank line of the listing, each at its line's place on one line pitch,
for every line that the area shows whole. The listing of a run of D directions is the
heading (four lines and a blank) and the body: the profile title, its basis and the
direction table (two heading lines, D rows), then the speed profile title, its basis and
the height table (two heading lines, D rows), with blank lines between.

  zederazo_listing.py PNG DIRECTIONS
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from pixels import Picture  # noqa: E402


def listing_lines(d):
    """1 for a line with text, 0 for a blank one, in listing order."""
    head = [1, 1, 1, 1, 0]
    body = [1, 0, 1, 0, 1, 1] + [1] * d + [0, 1, 0, 1, 0, 1, 1] + [1] * d
    return head + body


def main(argv):
    return check_bands(argv[1], listing_lines(int(argv[2])))


def view_bands(png):
    """The runs of inked rows within the view's white area, as [first, last] rows counted
    from the area's top, and the area's height in rows."""
    pic = Picture(png)
    width, height = pic.notes["window"][:2]
    # The view's white area: the longest run of rows white at its left edge.
    x_left = 4
    white = [min(pic.at(x_left, y)) > 250 for y in range(height)]
    best, start = (0, 0), None
    for y in range(height + 1):
        if y < height and white[y]:
            start = y if start is None else start
        elif start is not None:
            best = max(best, (y - start, start))
            start = None
    top, bottom = best[1], best[1] + best[0]
    x_right = width - 24  # short of the vertical scroll bar
    inked = [any(max(pic.at(x, y)) < 140 for x in range(x_left, x_right))
             for y in range(top, bottom)]
    bands = []
    for y, on in enumerate(inked):
        if on and (y == 0 or not inked[y - 1]):
            bands.append([y, y])
        elif on:
            bands[-1][1] = y
    return bands, len(inked)


def check_bands(png, lines):
    """lines: 1 for a line with text, 0 for a blank one, in listing order."""
    bands, rows = view_bands(png)
    if len(bands) < 3:
        print("fewer than three inked bands in the view")
        return 1
    # The pitch may be fractional in pixels: first from the project and run name lines,
    # then from the last band that a whole line accounts for.
    origin = bands[0][0]
    pitch = float(bands[1][0] - bands[0][0])
    if pitch < 8:
        print("a line pitch of %d pixels" % pitch)
        return 1
    for _ in range(3):
        expected = [k for k, text in enumerate(lines)
                    if text and origin + (k + 1) * pitch <= rows + 1]
        n = min(len(bands), len(expected))
        if n >= 2 and expected[n - 1] > 0:
            pitch = (bands[n - 1][0] - origin) / float(expected[n - 1])
    # A last line cut by the area's edge may leave a band of its own.
    whole = [b for b in bands if origin + 0 <= b[0] and b[1] < rows - 1]
    if len(whole) != len(expected):
        print("%d inked bands for %d whole lines with text (pitch %.2f): %s"
              % (len(whole), len(expected), pitch, whole))
        return 1
    for band, k in zip(whole, expected):
        place = origin + k * pitch
        if abs(band[0] - place) > 2 or band[1] - band[0] >= pitch:
            print("line %d inked at rows %d-%d, expected from %.1f on a pitch of %.2f"
                  % (k, band[0], band[1], place, pitch))
            return 1
    print("%d lines on a pitch of %.2f pixels" % (len(expected), pitch))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
