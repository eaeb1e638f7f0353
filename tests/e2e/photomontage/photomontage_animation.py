#!/usr/bin/python3
"""Checks the sample run's animation as the photomontage made and exported it, from the
sample's own files: the description (SMP01.mva) has the frames one blade passing of the
turbine type's rotor speed takes at its frame rate; every block of every frame was
exported as a PNG picture of the block's size; each block stands over one or more of the
layout's turbines (their columns by the bearing from the viewpoint, the view direction in
the middle and the included angle across the picture's width) and every turbine lies in
a block; the rotors turn from frame to frame, and the step from the last frame back to
the first is no bigger than any other (a whole number of blade passings, so the loop has
no jump); the last frame's blocks are the background picture's (the frames were rendered
into it, the last one last), and outside the blocks it is the photograph scaled to its
width.
Pictures are read by GDAL.

  photomontage_animation.py ANIMATIONS_FOLDER PHOTO SAMPLE_FOLDER
"""
import math
import os
import sys

import numpy as np
from osgeo import gdal

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
import samplefiles  # noqa: E402

DIFFERS = 20  # a rotor pixel differs from the one a blade has left by more than this


def description(path):
    """The description's values by key, the blocks' four values each in order."""
    values, blocks = {}, []
    for line in samplefiles.lines(path):
        key, value = samplefiles.key_value(line)
        if key is None:
            if line.startswith("[BLOCK]"):
                blocks.append({})
            continue
        if blocks and key in ("HorizontalOrig", "VerticalOrig", "HorizontalLength",
                              "VerticalLength"):
            blocks[-1][key] = int(value)
        else:
            values[key] = value
    return values, blocks


def rgb(path):
    ds = gdal.Open(path)
    if ds is None or ds.RasterCount < 3:
        sys.exit(f"GDAL cannot read {path} as a colour picture")
    return ds.ReadAsArray()[:3].astype(int)


def main(folder, photo_path, sample):
    values, blocks = description(os.path.join(folder, "SMP01.mva"))
    frames, fps = int(values["NoOfFrames"]), int(values["FramesPerSec"])
    step = float(values["TimeStep"])
    wtd = os.path.join(sample, "Turbines", "QV2000.WTD")
    rpm = float(samplefiles.value(wtd, "TURBINE", "RPM"))
    blades = int(samplefiles.value(wtd, "TURBINE", "NoOfBlades"))
    passing = 60.0 / rpm / blades
    print(f"{frames} frames at {fps} a second, {step} s apart; one blade passing "
          f"{passing:.4f} s; {len(blocks)} blocks")
    failed = []
    if frames != round(fps * passing):
        failed.append(f"{frames} frames, not the {round(fps * passing)} of one blade passing")
    if abs(step * frames - passing) > 0.0005 * frames:
        failed.append(f"the frames last {step * frames:.3f} s, not one passing")
    if not blocks:
        sys.exit("the animation has no blocks")

    back = rgb(os.path.join(folder, "SMP01Ani.png"))
    height, width = back.shape[1:]
    exported = sorted(f for f in os.listdir(folder) if f.startswith("SMP01FR"))
    if len(exported) != frames * len(blocks):
        failed.append(f"{len(exported)} block pictures, not {frames} x {len(blocks)}")

    def block(frame, b):
        return rgb(os.path.join(folder, f"SMP01FR{frame:03d}BL{b + 1:03d}.png"))

    inside = np.zeros((height, width), bool)
    for b, k in enumerate(blocks):
        x, y = k["HorizontalOrig"], k["VerticalOrig"]
        w, h = k["HorizontalLength"], k["VerticalLength"]
        last, half = block(frames, b), block(frames // 2, b)
        if last.shape[1:] != (h, w):
            failed.append(f"block {b + 1} is {last.shape[2]}x{last.shape[1]}, not {w}x{h}")
            continue
        inside[max(y, 0):y + h, max(x, 0):x + w] = True
        seen = back[:, max(y, 0):y + h, max(x, 0):x + w]
        cut = last[:, max(-y, 0):max(-y, 0) + seen.shape[1], max(-x, 0):max(-x, 0) + seen.shape[2]]
        apart = int((np.abs(cut - seen).max(axis=0) > 0).sum())

        def moved(a, c):
            return int((np.abs(a - c).max(axis=0) > DIFFERS).sum())
        each = [block(f, b) for f in range(1, frames + 1)]
        steps = [moved(each[f], each[f + 1]) for f in range(frames - 1)]
        wrap, far = moved(each[-1], each[0]), moved(half, last)
        print(f"block {b + 1} at {x},{y} {w}x{h}: last frame {apart} pixels off the "
              f"background; {min(steps)} to {max(steps)} pixels moved a frame on, {wrap} "
              f"from the last frame to the first, {far} over half a passing")
        if apart:
            failed.append(f"the last frame of block {b + 1} is not the background picture")
        if far < 20 or min(steps) < 5:
            failed.append(f"the rotors of block {b + 1} do not turn")
        if wrap > max(steps):
            failed.append(f"block {b + 1} jumps from the last frame to the first")

    # Every block over a turbine and every turbine in a block.
    run = os.path.join(sample, "Photomontage", "SMP01.QVV")
    ve = float(samplefiles.value(run, "VIEWPOINT", "ViewEasting"))
    vn = float(samplefiles.value(run, "VIEWPOINT", "ViewNorthing"))
    direction = float(samplefiles.value(run, "VIEWPOINT", "ViewDirection"))
    angle = float(samplefiles.value(run, "VIEWPOINT", "ViewIncAngle"))
    layout = os.path.join(sample, samplefiles.value(run, "GENERAL", "LayoutFile"))
    columns = []
    for e, n, _ in samplefiles.locations(layout, "TURBINES"):
        off = (math.degrees(math.atan2(e - ve, n - vn)) - direction + 180) % 360 - 180
        columns.append(width * (0.5 + off / angle))
    for c in columns:
        if not any(k["HorizontalOrig"] - 1 <= c <= k["HorizontalOrig"] + k["HorizontalLength"] + 1
                   for k in blocks):
            failed.append(f"the turbine at column {c:.1f} is in no block")
    for b, k in enumerate(blocks):
        if not any(k["HorizontalOrig"] - 1 <= c <= k["HorizontalOrig"] + k["HorizontalLength"] + 1
                   for c in columns):
            failed.append(f"block {b + 1} stands over no turbine")

    # Outside the blocks the background is the photograph at the picture's width.
    ds = gdal.Open(photo_path)
    photo = ds.ReadAsArray(buf_xsize=width, buf_ysize=height,
                           resample_alg=gdal.GRIORA_Average)[:3].astype(int)
    off = np.abs(photo - back).max(axis=0)[~inside]
    print(f"outside the blocks the background is off the photograph by {off.mean():.2f} "
          f"on average")
    if off.mean() > 3:
        failed.append("outside the blocks the background is not the photograph")
    if failed:
        sys.exit("; ".join(failed))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
