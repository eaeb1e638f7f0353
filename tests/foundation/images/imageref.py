#!/usr/bin/python3
"""Outside references from scipy.ndimage for the image rotation and reprojection tests.

  imageref.py rotate IN OUT WIDTH HEIGHT ANGLE FILL
      IN holds WIDTH x HEIGHT little-endian int32 codes, top row first; OUT gets the
      codes rotated by ANGLE degrees about the top-left corner (order 0, FILL outside):
      output (row j, column i) takes input (j c - i s, i c + j s).
  imageref.py sample IN OUT WIDTH HEIGHT POSITIONS
      IN holds WIDTH x HEIGHT x 3 bytes (one channel plane after the other is not used:
      pixels R, G, B, top row first); POSITIONS holds float64 pairs (column, row) of
      positions in pixel-centre units; OUT gets the three channels bilinearly sampled
      (order 1, mode 'nearest') as float64, one triple per position.
"""
import math
import sys

import numpy as np
from scipy import ndimage


def rotate(args):
    src, out, w, h, angle, fill = args
    w, h = int(w), int(h)
    codes = np.fromfile(src, dtype="<i4").reshape(h, w)
    a = math.radians(float(angle))
    c, s = math.cos(a), math.sin(a)
    rotated = ndimage.affine_transform(codes, [[c, -s], [s, c]], offset=0.0, order=0,
                                       mode="constant", cval=int(fill))
    rotated.astype("<i4").tofile(out)


def sample(args):
    src, out, w, h, positions = args
    w, h = int(w), int(h)
    pixels = np.fromfile(src, dtype=np.uint8).reshape(h, w, 3).astype(np.float64)
    pos = np.fromfile(positions, dtype="<f8").reshape(-1, 2)
    coords = np.array([pos[:, 1], pos[:, 0]])
    result = np.stack([ndimage.map_coordinates(pixels[:, :, k], coords, order=1,
                                               mode="nearest") for k in range(3)], axis=1)
    result.astype("<f8").tofile(out)


if __name__ == "__main__":
    {"rotate": rotate, "sample": sample}[sys.argv[1]](sys.argv[2:])
