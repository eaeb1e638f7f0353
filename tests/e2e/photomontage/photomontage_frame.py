#!/usr/bin/python3
"""Checks the photomontage window as saved: its view shows the run's photograph, scaled
from the photograph's width to the view's, with each of the layout's turbines drawn in
the column its bearing from the viewpoint gives (the cylindrical projection: the view
direction in the middle, the included angle across the width), between the photograph's
skyline and the height of the blade tips, while a column midway between two turbines
(beyond their blades' reach) keeps the photograph's pixels there. Positions come from the
sample's own files by plain
trigonometry; the images are read by GDAL (gdalinfo -json first: three Byte bands).

  photomontage_frame.py PNG PHOTO SAMPLE_FOLDER
"""
import json
import math
import os
import subprocess
import sys

import numpy as np
from osgeo import gdal

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
import samplefiles  # noqa: E402

TOLERANCE = 3    # pixels either side of a turbine's column
DIFFERS = 40     # a drawn pixel differs from the photograph's by more than this
KEEPS = 12       # a photograph's pixel is kept within this


def three_bytes(path):
    info = json.loads(subprocess.run(["gdalinfo", "-json", path], check=True,
                                     capture_output=True, text=True).stdout)
    bands = info["bands"]
    if len(bands) != 3 or any(b["type"] != "Byte" for b in bands):
        sys.exit(f"{path} is not three Byte bands")
    return info["size"]


def view_rect(win, photo):
    """(left, top, right, bottom) of the view: the photograph's sky at its top and its
    ground along its foot, framed by the window's grey."""
    h, w = win.shape[1:]
    sky = photo[:, 0, :].mean(axis=1)
    x = w // 4
    top = next(y for y in range(h) if np.abs(win[:, y, x] - sky).max() <= 10)
    # Down the column to the frame: a mid grey (the wireframe is black).
    bottom = top
    while bottom < h - 1:
        p = win[:, bottom + 1, x]
        if p[0] == p[1] == p[2] and 150 < p[0] < 230:
            break
        bottom += 1
    row = win[:, bottom - 2, :]
    # The ground darkens downwards: a view shorter than the photograph ends above its foot,
    # so the row is matched against its own ground colour.
    ground = row[:, x]
    left = right = x
    while left > 0 and np.abs(row[:, left - 1] - ground).max() <= 20:
        left -= 1
    while right < w - 1 and np.abs(row[:, right + 1] - ground).max() <= 20:
        right += 1
    return left, top, right, bottom


def main(png, photo_path, folder):
    pw, ph = three_bytes(photo_path)
    three_bytes(png)
    photo = gdal.Open(photo_path).ReadAsArray().astype(float)
    win = gdal.Open(png).ReadAsArray().astype(float)[:3]
    run = os.path.join(folder, "Photomontage", "SMP01.QVV")
    ve = float(samplefiles.value(run, "VIEWPOINT", "ViewEasting"))
    vn = float(samplefiles.value(run, "VIEWPOINT", "ViewNorthing"))
    direction = float(samplefiles.value(run, "VIEWPOINT", "ViewDirection"))
    angle = float(samplefiles.value(run, "VIEWPOINT", "ViewIncAngle"))
    layout = os.path.join(folder, samplefiles.value(run, "GENERAL", "LayoutFile"))
    turbines = samplefiles.locations(layout, "TURBINES")
    wtd = os.path.join(folder, "Turbines", "QV2000.WTD")
    diameter = float(samplefiles.value(wtd, "TURBINE", "Diameter") or 80)
    tip = float(samplefiles.value(wtd, "TURBINE", "HubHeight") or 80) + diameter / 2
    left, top, right, bottom = view_rect(win, photo)
    width = right - left + 1
    scale = width / pw
    print(f"view {left},{top} to {right},{bottom}; photograph {pw}x{ph} at {scale:.4f}")
    # A vertical scroll bar (about 16 pixels) is there when the photograph at the width is
    # taller than the view.
    if abs(width - win.shape[2]) > 20 or bottom - top < 100:
        sys.exit("the view does not fill the window's width above the viewpoint pane")

    def photo_pixel(x, y):
        px = min(max(int((x - left + 0.5) / scale), 0), pw - 1)
        py = min(max(int((y - top + 0.5) / scale), 0), ph - 1)
        return photo[:, py, px]

    def skyline(x):
        # The photograph's first ground row (green above blue) in the column, in the view.
        px = min(max(int((x - left + 0.5) / scale), 0), pw - 1)
        col = photo[:, :, px]
        py = next(y for y in range(ph) if col[1, y] > col[2, y])
        return top + py * scale

    columns, failed = [], []
    for e, n, _ in turbines:
        bearing = math.degrees(math.atan2(e - ve, n - vn))
        off = (bearing - direction + 180) % 360 - 180
        x = left + width * (0.5 + off / angle)
        span = math.degrees(math.atan2(tip, math.hypot(e - ve, n - vn))) * width / angle
        sky = skyline(x)
        rows = range(int(sky - span), int(sky - 2))
        drawn = sum(np.abs(win[:, y, cx] - photo_pixel(cx, y)).max() > DIFFERS
                    for y in rows for cx in range(int(round(x)) - TOLERANCE,
                                                  int(round(x)) + TOLERANCE + 1))
        print(f"turbine at {e:.0f} {n:.0f}: column {x:.1f}, rows {rows.start}..{rows.stop}, "
              f"{drawn} pixels drawn")
        if drawn < 3:
            failed.append(f"no turbine drawn at column {x:.1f}")
        # The blades reach this far either side of the tower.
        reach = math.degrees(math.atan2(diameter / 2, math.hypot(e - ve, n - vn))) * width / angle
        columns.append((x, span, sky, reach))
    columns.sort()
    kept = 0
    for (x1, s1, k1, r1), (x2, s2, k2, r2) in zip(columns, columns[1:]):
        # Midway between two turbines whose blades come near it there is nothing to keep.
        if x2 - x1 < 4 * TOLERANCE + 8 or (x2 - x1) / 2 < max(r1, r2) + TOLERANCE:
            continue
        x = int(round((x1 + x2) / 2))
        sky = skyline(x)
        changed = [y for y in range(int(sky - max(s1, s2)), int(sky - 6))
                   if np.abs(win[:, y, x] - photo_pixel(x, y)).max() > KEEPS]
        kept += 1
        if changed:
            failed.append(f"column {x} midway between turbines differs from the photograph "
                          f"at rows {changed[:5]}")
    if kept == 0:
        failed.append("no two turbines are far enough apart to look between them")
    if failed:
        sys.exit("; ".join(failed))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
