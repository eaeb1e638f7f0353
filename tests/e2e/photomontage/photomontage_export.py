#!/usr/bin/python3
"""Checks an exported photomontage picture against the sample's files: gdalinfo -json
reads it at the photograph's pixel size with the world file's transform of photograph
pixels (origin at the top-left corner, one unit a pixel, rows upward); each of the
layout's turbines is rendered in the column its bearing from the viewpoint gives, between
the photograph's skyline and the height of its blade tips; a column midway between two
turbines, and the ground in front, keep the photograph's pixels (render mode 0 draws no
wireframe).

  photomontage_export.py PICTURE PHOTO SAMPLE_FOLDER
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

TOLERANCE = 3
DIFFERS = 40
KEEPS = 12


def main(picture, photo_path, folder):
    info = json.loads(subprocess.run(["gdalinfo", "-json", picture], check=True,
                                     capture_output=True, text=True).stdout)
    photo = gdal.Open(photo_path).ReadAsArray().astype(float)
    ph, pw = photo.shape[1:]
    failed = []
    if info["size"] != [pw, ph]:
        sys.exit(f"the picture is {info['size']}, the photograph {pw}x{ph}")
    transform = info.get("geoTransform")
    print(f"picture {info['size']}, geotransform {transform}")
    if transform != [0.0, 1.0, 0.0, float(ph), 0.0, -1.0]:
        failed.append(f"the world file gives {transform}, not photograph pixels")
    out = gdal.Open(picture).ReadAsArray().astype(float)[:3]
    run = os.path.join(folder, "Photomontage", "SMP01.QVV")
    ve = float(samplefiles.value(run, "VIEWPOINT", "ViewEasting"))
    vn = float(samplefiles.value(run, "VIEWPOINT", "ViewNorthing"))
    direction = float(samplefiles.value(run, "VIEWPOINT", "ViewDirection"))
    angle = float(samplefiles.value(run, "VIEWPOINT", "ViewIncAngle"))
    layout = os.path.join(folder, samplefiles.value(run, "GENERAL", "LayoutFile"))
    turbines = samplefiles.locations(layout, "TURBINES")
    wtd = os.path.join(folder, "Turbines", "QV2000.WTD")
    radius = float(samplefiles.value(wtd, "TURBINE", "Diameter") or 80) / 2
    tip = float(samplefiles.value(wtd, "TURBINE", "HubHeight") or 80) + radius

    def skyline(x):
        col = photo[:, :, min(max(int(x), 0), pw - 1)]
        return next(y for y in range(ph) if col[1, y] > col[2, y])

    def differs(x, y):
        return np.abs(out[:, y, x] - photo[:, y, x]).max()

    columns = []
    for e, n, _ in turbines:
        bearing = math.degrees(math.atan2(e - ve, n - vn))
        off = (bearing - direction + 180) % 360 - 180
        x = pw * (0.5 + off / angle)
        span = math.degrees(math.atan2(tip, math.hypot(e - ve, n - vn))) * pw / angle
        reach = math.degrees(math.atan2(radius, math.hypot(e - ve, n - vn))) * pw / angle
        sky = skyline(x)
        drawn = sum(differs(cx, y) > DIFFERS for y in range(int(sky - span), int(sky - 2))
                    for cx in range(int(round(x)) - TOLERANCE, int(round(x)) + TOLERANCE + 1))
        print(f"turbine at {e:.0f} {n:.0f}: column {x:.1f}, {drawn} pixels rendered")
        if drawn < 3:
            failed.append(f"no turbine rendered at column {x:.1f}")
        columns.append((x, span, reach))
    columns.sort()
    for (x1, s1, r1), (x2, s2, r2) in zip(columns, columns[1:]):
        # Only where the rotors leave a gap between them.
        if x2 - x1 < r1 + r2 + 2 * TOLERANCE:
            continue
        x = int(round((x1 + x2) / 2))
        sky = skyline(x)
        changed = [y for y in range(int(sky - max(s1, s2)), int(sky - 6)) if differs(x, y) > KEEPS]
        if changed:
            failed.append(f"column {x} between turbines differs from the photograph at {changed[:5]}")
    ground = np.abs(out[:, ph * 3 // 4:, :] - photo[:, ph * 3 // 4:, :]).max()
    print(f"largest difference on the ground in front: {ground}")
    if ground > KEEPS:
        failed.append("the ground in front is not the photograph's (a wireframe drawn?)")
    if failed:
        sys.exit("; ".join(failed))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
