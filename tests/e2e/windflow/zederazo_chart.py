#!/usr/bin/env python3
"""Checks the wind-flow chart as saved: the normalised wind speed of the first direction at
the first height, read here from the run's speed-up grid (".FTV"), is banded by the chart's
value scale (the quantity's default window fitted to the data) and coloured by the ramp;
for every band the data reach, at least 0.5 % of the chart's coloured pixels (the contour
plot, or the surface as seen in its box) lie within 10 degrees of that band colour's hue.

  zederazo_chart.py PNG FTV
"""
import colorsys
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from pixels import Picture  # noqa: E402


def grid_level(path, level):
    with open(path, "rb") as f:
        data = f.read()
    header, record = struct.unpack_from("<II", data, 116)
    nx, ny, nz = struct.unpack_from("<iii", data, 168)
    assert 1 <= level <= nz, "the grid has %d levels" % nz
    values = []
    for r in range(ny):
        at = header + ((level - 1) * ny + r) * record
        values.extend(struct.unpack_from("<%df" % nx, data, at))
    return values


def fitted_scale(dmin, dmax):
    """The normalised speed's window (0.5 to 1.5 at 0.1) fitted to the data."""
    lo, hi, s = 0.5, 1.5, 0.1
    dmin = max(dmin, 0.0)
    if hi >= dmax and dmin >= lo:
        return lo, hi, s
    for f in (1, 1.5, 2, 3, 4, 5, 10):
        step = f * s
        if 10 * step >= dmax - dmin:
            break
    else:
        return lo, lo + 100 * s, s
    while lo > dmin and lo > 0:
        lo -= s
    while dmax > lo + 10 * step:
        lo += s
    return lo, lo + 10 * step, step


def ramp(a):
    if a < 48:
        return (0, 0, 255 - math.floor((1 - a / 47) ** 1.5 * 255 + 0.5))
    if a <= 112:
        return (0, (160 * a - 7680) // 65 + 95, 255)
    if a <= 127:
        return (0, 255, 255 - math.floor(((a - 113) / 15) ** 1.5 * 255 + 0.5))
    if a <= 142:
        return (255 - math.floor((1 - (a - 128) / 15) ** 1.5 * 255 + 0.5), 255, 0)
    if a <= 207:
        return (255, (208 - a) * 160 // 65 + 95, 0)
    if a <= 249:
        c = 255 - math.floor((1 - (a - 208) / 47) ** 2 * 255 + 0.5)
        return (255, c, c)
    return (230, 230, 230)


def hue(rgb):
    h, _, v = colorsys.rgb_to_hsv(*(c / 255 for c in rgb))
    return h * 360


def main(argv):
    png, ftv = argv[1], argv[2]
    values = grid_level(ftv, 1)
    lo, hi, step = fitted_scale(min(values), max(values))
    first = math.trunc(lo * 1.001 / step)
    last = math.trunc((hi + step) * 0.999 / step)
    count = last - first + 1
    reached = set()
    for v in values:
        reached.add(min(max(math.floor(v / step + 1e-9) - first, 0), count - 1))
    colours = [ramp((i + 1) * (255 // count)) for i in range(count)]
    pic = Picture(png)
    pic.at(0, 0)
    hues, total = [], 0
    for y in range(0, pic.height):
        for x in range(0, pic.width):
            r, g, b = pic.at(x, y)
            total += 1
            if max(r, g, b) - min(r, g, b) > 60:  # coloured, not the greys of text and frame
                hues.append(hue((r, g, b)))
    if len(hues) < 0.2 * total:
        print("only %d of %d pixels are coloured: no chart drawn" % (len(hues), total))
        return 1
    bad = []
    for band in sorted(reached):
        want = hue(colours[band])
        near = sum(1 for h in hues if min(abs(h - want), 360 - abs(h - want)) <= 10)
        if near < 0.005 * len(hues):
            bad.append("band %d (%s, hue %.0f): %d of %d coloured pixels" % (band, colours[band], want, near, len(hues)))
    if bad:
        print("scale %.2f to %.2f at %.2f; missing: %s" % (lo, hi, step, "; ".join(bad)))
        return 1
    print("scale %.2f to %.2f at %.2f, %d bands reached, all shown" % (lo, hi, step, len(reached)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
