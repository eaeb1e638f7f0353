#!/usr/bin/python3
"""Puts a locator into the sample's run and checks where the window draws it.

  photomontage_locator.py add RUN           a locator 900 m from the viewpoint, 14 degrees
                                            left of the view direction, labelled "L1" 50 m
                                            above the ground (the run rewritten with CR LF)
  photomontage_locator.py check PNG BEFORE PHOTO SAMPLE_FOLDER
                                            against the window without it: what changed is
                                            the locator's cross on the ground below the
                                            skyline, in the column its bearing gives, and
                                            its marker line and dark label above the cross;
                                            the run's only locator is its current one, drawn
                                            in the selected turbines' red
"""
import math
import os
import sys

import numpy as np
from osgeo import gdal

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
import photomontage_frame  # noqa: E402
import samplefiles  # noqa: E402

DISTANCE, LEFT = 900.0, 14.0
REACH = 35  # pixels either side of the column that the cross and label may cover


def viewpoint(run):
    v = lambda k: float(samplefiles.value(run, "VIEWPOINT", k))
    return v("ViewEasting"), v("ViewNorthing"), v("ViewDirection"), v("ViewIncAngle")


def add(run):
    ve, vn, direction, _ = viewpoint(run)
    b = math.radians(direction - LEFT)
    e, n = round(ve + DISTANCE * math.sin(b)), round(vn + DISTANCE * math.cos(b))
    with open(run, "rb") as f:
        text = f.read().decode("latin-1")
    old = "[LOCATORS]\r\nNoOfLocators=            0\r\n[ENDLOCATORS]\r\n"
    if old not in text:
        sys.exit("the run has locators already")
    key = lambda k, v: f"{k + '=':<25}{v}\r\n"
    new = ("[LOCATORS]\r\n" + key("NoOfLocators", 1) + "[LOCATOR]\r\n" + key("Easting", e) +
           key("Northing", n) + key("LabelHeight", "50.00") + key("MarkerHeight", "0.00") +
           key("Label", "L1") + "[ENDLOCATOR]\r\n[ENDLOCATORS]\r\n")
    with open(run, "wb") as f:
        f.write(text.replace(old, new).encode("latin-1"))
    return 0


def check(png, before, photo_path, folder):
    run = os.path.join(folder, "Photomontage", "SMP01.QVV")
    ve, vn, direction, angle = viewpoint(run)
    photo = gdal.Open(photo_path).ReadAsArray().astype(int)
    win = gdal.Open(png).ReadAsArray()[:3].astype(int)
    old = gdal.Open(before).ReadAsArray()[:3].astype(int)
    left, top, right, bottom = photomontage_frame.view_rect(win.astype(float), photo.astype(float))
    width = right - left + 1
    scale = width / photo.shape[2]
    x = left + width * (0.5 - LEFT / angle)
    # The photograph's first ground row (green above blue) in the column, in the view.
    col = photo[:, :, int((x - left) / scale)]
    skyline = top + next(y for y in range(photo.shape[1]) if col[1, y] > col[2, y]) * scale
    changed = np.abs(win - old).max(axis=0) > 40
    changed[:, :left] = changed[:, right + 1:] = False
    changed[:top, :] = changed[bottom + 1:, :] = False
    ys, xs = np.nonzero(changed)
    print(f"locator column {x:.1f}, skyline {skyline:.1f}: {len(xs)} pixels changed "
          f"in columns {xs.min() if len(xs) else None}..{xs.max() if len(xs) else None}, "
          f"rows {ys.min() if len(ys) else None}..{ys.max() if len(ys) else None}")
    if len(xs) < 30 or np.abs(xs - x).max() > REACH:
        sys.exit("the window changed elsewhere than at the locator's column")
    r, g, b = win[:, ys, xs]
    red = (r > 150) & (g < 90) & (b < 90) & (np.abs(xs - x) <= 8)
    dark = (r < 80) & (g < 80) & (b < 80)
    if red.sum() < 10:
        sys.exit(f"no red cross at the locator's column ({red.sum()} pixels)")
    cross_top, cross_bottom = ys[red].min(), ys[red].max()
    print(f"cross rows {cross_top}..{cross_bottom}; label pixels above it {int((dark & (ys < cross_top)).sum())}")
    if cross_top <= skyline + 2:
        sys.exit("the cross is not on the ground below the skyline")
    if cross_bottom - cross_top > 20:
        sys.exit("the cross is not a small mark on the ground")
    if (dark & (ys < cross_top - 5)).sum() < 10:
        sys.exit("no dark label above the locator")
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "add":
        sys.exit(add(sys.argv[2]))
    sys.exit(check(*sys.argv[2:6]))
