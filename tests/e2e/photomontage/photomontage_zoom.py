#!/usr/bin/python3
"""The photomontage view zoomed by one click of the zoom cursor: the click falls on the
first turbine of the layout a little below the skyline in the window as it opened; after
the click the view shows the photograph at twice the scale with the clicked photograph
pixel in the middle of the client area (the view less its scroll bars). Checked on the
photograph's skyline (its first ground row, green above blue) column by column, and on the
turbines, which stand in the columns their bearings give, twice as far from the middle.
Positions come from the sample's own files by plain trigonometry; GDAL reads the images.

  photomontage_zoom.py click OPENED_PNG PHOTO SAMPLE_FOLDER      prints "x y" to click
  photomontage_zoom.py check ZOOMED_PNG OPENED_PNG PHOTO SAMPLE_FOLDER X Y
"""
import math
import os
import sys

import numpy as np
from osgeo import gdal

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
import samplefiles  # noqa: E402
from photomontage_frame import view_rect  # noqa: E402


def read(path):
    return gdal.Open(path).ReadAsArray().astype(float)[:3]


def turbine_columns(folder, pw):
    """The photograph columns of the layout's turbines, from their bearings."""
    run = os.path.join(folder, "Photomontage", "SMP01.QVV")
    ve = float(samplefiles.value(run, "VIEWPOINT", "ViewEasting"))
    vn = float(samplefiles.value(run, "VIEWPOINT", "ViewNorthing"))
    direction = float(samplefiles.value(run, "VIEWPOINT", "ViewDirection"))
    angle = float(samplefiles.value(run, "VIEWPOINT", "ViewIncAngle"))
    layout = os.path.join(folder, samplefiles.value(run, "GENERAL", "LayoutFile"))
    cols = []
    for e, n, _ in samplefiles.locations(layout, "TURBINES"):
        off = (math.degrees(math.atan2(e - ve, n - vn)) - direction + 180) % 360 - 180
        cols.append(pw * (0.5 + off / angle))
    return sorted(cols)


def skyline(photo, px):
    col = photo[:, :, min(max(int(px), 0), photo.shape[2] - 1)]
    return next(y for y in range(photo.shape[1]) if col[1, y] > col[2, y])


def grey(p):
    return abs(p[0] - p[1]) < 4 and abs(p[1] - p[2]) < 4


def main(argv):
    if argv[0] == "click":
        win, photo = read(argv[1]), read(argv[2])
        left, top, right, _ = view_rect(win, photo)
        scale = (right - left + 1) / photo.shape[2]
        # The turbine nearest the middle, a few rows under the skyline.
        cols = turbine_columns(argv[3], photo.shape[2])
        px = min(cols, key=lambda c: abs(c - photo.shape[2] / 2))
        py = skyline(photo, px) + 40
        print(int(left + px * scale), int(top + py * scale))
        return 0

    zoomed, opened, photo = read(argv[1]), read(argv[2]), read(argv[3])
    folder, cx, cy = argv[4], int(argv[5]), int(argv[6])
    pw = photo.shape[2]
    left, top, right, bottom = view_rect(opened, photo)
    scale = (right - left + 1) / pw
    px, py = (cx - left + 0.5) / scale, (cy - top + 0.5) / scale
    # The zoomed client: the view's corner, to where the scroll bars' grey starts.
    r = right
    while r > left and grey(zoomed[:, bottom - 25, r]):
        r -= 1
    b = bottom
    while b > top and grey(zoomed[:, b, left + 20]):
        b -= 1
    cw, ch = r - left + 1, b - top + 1
    if cw < 200 or ch < 100 or (cw == right - left + 1 and ch == bottom - top + 1):
        sys.exit(f"the zoomed view shows no scroll bars ({cw}x{ch})")
    s2 = 2 * scale
    mx, my = left + (cw + 1) // 2, top + ch - (ch + 1) // 2
    print(f"client {left},{top} {cw}x{ch}; photograph pixel {px:.1f},{py:.1f} at {mx},{my}")
    turbines = [mx + (c - px) * s2 for c in turbine_columns(folder, pw)]
    failed, good, tried = [], 0, 0
    for x in range(left + 5, left + cw - 5, 5):
        if any(abs(x - t) < 14 for t in turbines):
            continue
        sx = px + (x - mx) / s2
        if sx < 0 or sx >= pw:
            continue
        expected = my + (skyline(photo, sx) - py) * s2
        if not top + 3 < expected < top + ch - 3:
            continue
        col = zoomed[:, top:top + ch, x]
        seen = next((top + y for y in range(ch) if col[1, y] > col[2, y]), None)
        tried += 1
        if seen is not None and abs(seen - expected) <= 2.5:
            good += 1
        elif len(failed) < 5:
            failed.append(f"column {x}: skyline at row {seen}, expected {expected:.1f}")
    print(f"skyline kept in {good} of {tried} columns")
    if tried < 40 or good < 0.9 * tried:
        sys.exit("the zoomed skyline is not where the zoom puts it: " + "; ".join(failed))
    # The turbines in the client: drawn over the photograph above the skyline.
    shown = 0
    for t in turbines:
        x = int(round(t))
        if not left + 5 <= x < left + cw - 5:
            continue
        sx = px + (x - mx) / s2
        sky = my + (skyline(photo, sx) - py) * s2
        drawn = 0
        for y in range(max(int(sky - 120), top), int(sky - 3)):
            for dx in range(-3, 4):
                ys = min(max(int(py + (y - my) / s2), 0), photo.shape[1] - 1)
                xs = min(max(int(px + (x + dx - mx) / s2), 0), pw - 1)
                drawn += np.abs(zoomed[:, y, x + dx] - photo[:, ys, xs]).max() > 40
        print(f"turbine at column {t:.1f}: {drawn} pixels drawn")
        shown += 1
        if drawn < 10:
            sys.exit(f"no turbine drawn at column {t:.1f} of the zoomed view")
    if shown == 0:
        sys.exit("no turbine in the zoomed view")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
