#!/usr/bin/python3
"""scipy.ndimage times for the photo benchmark, on the benchmark's own photograph.

  photoref.py RAW WIDTH HEIGHT ANGLE HALFANGLE
      RAW holds WIDTH x HEIGHT x 3 bytes (R, G, B, top row first). Prints two lines:
      "rotate SECONDS" (affine_transform, order 0, the three channels rotated by ANGLE
      degrees about the top-left corner) and "reproject SECONDS" (map_coordinates, order
      1, mode 'nearest', planar to cylindrical for the included angle 2 x HALFANGLE).
"""
import math
import sys
import time

import numpy as np
from scipy import ndimage

raw, w, h, angle, half = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
pixels = np.fromfile(raw, dtype=np.uint8).reshape(h, w, 3)

a = math.radians(angle)
c, s = math.cos(a), math.sin(a)
t0 = time.perf_counter()
for k in range(3):
    ndimage.affine_transform(pixels[:, :, k], [[c, -s], [s, c]], order=0, mode="constant")
print("rotate %.6f" % (time.perf_counter() - t0))

hh = math.radians(half)
wd = int(w * hh / math.tan(hh) + 0.5)
d = (w / 2.0) / math.tan(hh)
i = np.arange(wd) + 0.5 - wd / 2.0
x = np.tan(i / d) * d
k = np.sqrt(x * x + d * d) / d
j = np.arange(h) + 0.5 - h / 2.0
cols = np.broadcast_to(x + w / 2.0 - 0.5, (h, wd))
rows = k[None, :] * j[:, None] + h / 2.0 - 0.5
t0 = time.perf_counter()
for ch in range(3):
    ndimage.map_coordinates(pixels[:, :, ch].astype(np.float32), [rows, cols], order=1, mode="nearest")
print("reproject %.6f" % (time.perf_counter() - t0))
