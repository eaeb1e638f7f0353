#!/usr/bin/env python3
"""Checks a roughness grid converted from a change-line map of one straight line: the
grid covers the map's extent, and every point more than one spacing from the line holds
the roughness of its side in ten-thousandths of a metre.

  conversion_rough.py GRID.GTR X0 Y0 X1 Y1 LEFT RIGHT
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from conversion_grid import read  # noqa: E402


def main(argv):
    g = read(argv[1])
    x0, y0, x1, y1, left, right = (float(v) for v in argv[2:8])
    if (g["west"], g["south"], g["east"], g["north"]) != (min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1)):
        print("the grid covers %s" % ((g["west"], g["south"], g["east"], g["north"]),))
        return 1
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    checked = 0
    for j, row in enumerate(g["rows"]):
        for i, v in enumerate(row):
            x, y = g["west"] + i * g["dx"], g["south"] + j * g["dy"]
            side = (dx * (y - y0) - dy * (x - x0)) / length
            if abs(side) <= g["dx"]:
                continue
            want = int((left if side > 0 else right) * 10000 + 0.5)
            # The reader scales by the grid's value scale; back to stored units.
            if int(round(v * 10000)) != want:
                print("point %d,%d holds %s, not %d" % (i, j, v, want))
                return 1
            checked += 1
    if checked < g["nx"] * g["ny"] // 2:
        print("only %d points checked" % checked)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
