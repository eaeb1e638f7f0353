#!/usr/bin/python3
"""Outside skyline for the horizon view's tests: ray-marches bearings over a height grid.

  skyline.py DUMP E0 N0 EYE K RADIUS_KM BEARING...

DUMP is a text file: "nx ny", the nx column eastings, the ny row northings (south first),
then ny rows of nx heights in metres. The eye stands EYE metres above the bilinear terrain
at (E0, N0). For every bearing (degrees clockwise from north) one line is printed: the
largest slope (h - eye - drop) / d along the ray inside the grid, drop = d * d * K / 2R
(K 0 without curvature). Exits with 77 when numpy is missing.
"""
import math
import sys

try:
    import numpy as np
except ImportError:
    sys.exit(77)


def read_dump(path):
    with open(path) as f:
        nx, ny = (int(v) for v in f.readline().split())
        xs = np.array([float(v) for v in f.readline().split()])
        ys = np.array([float(v) for v in f.readline().split()])
        rows = [[float(v) for v in f.readline().split()] for _ in range(ny)]
    h = np.array(rows)
    assert h.shape == (ny, nx) and xs.size == nx and ys.size == ny
    return xs, ys, h


def bilinear(xs, ys, h, e, n):
    """Heights at the points (arrays); NaN outside the grid."""
    dx = (xs[-1] - xs[0]) / (xs.size - 1)
    dy = (ys[-1] - ys[0]) / (ys.size - 1)
    gx = (e - xs[0]) / dx
    gy = (n - ys[0]) / dy
    inside = (gx >= 0) & (gx <= xs.size - 1) & (gy >= 0) & (gy <= ys.size - 1)
    c = np.clip(np.floor(gx), 0, xs.size - 2).astype(int)
    r = np.clip(np.floor(gy), 0, ys.size - 2).astype(int)
    fx = np.clip(gx - c, 0.0, 1.0)
    fy = np.clip(gy - r, 0.0, 1.0)
    south = h[r, c] * (1 - fx) + h[r, c + 1] * fx
    north = h[r + 1, c] * (1 - fx) + h[r + 1, c + 1] * fx
    out = south + fy * (north - south)
    return np.where(inside, out, np.nan)


def main(argv):
    xs, ys, h = read_dump(argv[1])
    e0, n0, eye, k, radius = (float(v) for v in argv[2:7])
    eye_abs = float(bilinear(xs, ys, h, np.array([e0]), np.array([n0]))[0]) + eye
    two_r = radius * 2000.0
    reach = math.hypot(xs[-1] - xs[0], ys[-1] - ys[0]) + math.hypot(e0 - xs[0], n0 - ys[0])
    d = np.arange(1.0, reach, 1.0)
    for b in argv[7:]:
        t = math.radians(float(b))
        hh = bilinear(xs, ys, h, e0 + d * math.sin(t), n0 + d * math.cos(t))
        slope = (hh - eye_abs - d * d * k / two_r) / d
        slope = slope[~np.isnan(slope)]
        print("%.9f" % (slope.max() if slope.size else float("nan")))


if __name__ == "__main__":
    main(sys.argv)
