"""Truncated means of the 3 x 3 pixels around points of a picture, read by GDAL.

usage: skysample.py PICTURE COLUMN ROW [COLUMN ROW ...]   (rows from the top)
prints one line "red green blue" per point
"""
import sys

import numpy as np
from osgeo import gdal

ds = gdal.Open(sys.argv[1])
rgb = np.stack([ds.GetRasterBand(b).ReadAsArray().astype(np.int64) for b in (1, 2, 3)])
points = list(map(int, sys.argv[2:]))
for c, r in zip(points[0::2], points[1::2]):
    window = rgb[:, r - 1:r + 2, c - 1:c + 2]
    print(" ".join(str(int(v)) for v in window.sum(axis=(1, 2)) // 9))
