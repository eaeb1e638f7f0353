#!/usr/bin/env python3
"""Checks that the run's site velocity grid (".FTV") is normalised where the analysis and
its graphs normalise, at the run's anemometer: every level (each direction and height),
interpolated there, reads 1 within 1e-4; prints the levels' values at the grid's centre
for a look.

  zederazo_reference.py FTV EAST NORTH
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from flicker_mapgrid import read  # noqa: E402


def at(grid, level, east, north):
    """The bilinear value of a level at a map point, None off the grid."""
    fx = (east - grid["west"]) / grid["dx"]
    fy = (north - grid["south"]) / grid["dy"]
    i, j = int(fx), int(fy)
    if not (0 <= i < grid["nx"] - 1 and 0 <= j < grid["ny"] - 1):
        return None
    tx, ty = fx - i, fy - j
    rows = grid["levels"][level]
    return ((1 - tx) * (1 - ty) * rows[j][i] + tx * (1 - ty) * rows[j][i + 1] +
            (1 - tx) * ty * rows[j + 1][i] + tx * ty * rows[j + 1][i + 1])


def main(argv):
    ftv = read(argv[1])
    east, north = float(argv[2]), float(argv[3])
    if ftv["code"] != "FTV1":
        print("%s is a %s grid" % (argv[1], ftv["code"]))
        return 1
    bad, centre = [], []
    cx, cy = (ftv["west"] + ftv["east"]) / 2.0, (ftv["south"] + ftv["north"]) / 2.0
    for k in range(ftv["nz"]):
        v = at(ftv, k, east, north)
        if v is None or abs(v - 1.0) > 1e-4:
            bad.append("level %d: %s" % (k + 1, v))
        centre.append("%.3f" % at(ftv, k, cx, cy))
    if bad:
        print("at the anemometer (%g, %g): %s" % (east, north, ", ".join(bad)))
        return 1
    print("at the anemometer every level reads 1; at the centre: %s" % " ".join(centre))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
