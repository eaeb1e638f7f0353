#!/usr/bin/python3
"""Bilinear heights of an ArcInfo ASCII grid for the shadow terrain's tests.

  heightref.py GRID.asc   points "x y" on stdin, one a line; prints the height at each,
                          read by GDAL's AAIGrid driver and sampled with
                          scipy.ndimage.map_coordinates(order=1)
"""
import sys

import numpy
from osgeo import gdal
from scipy import ndimage

ds = gdal.OpenEx(sys.argv[1], allowed_drivers=["AAIGrid"])
band = ds.GetRasterBand(1).ReadAsArray().astype(numpy.float64)
x0, dx, _, y0, _, dy = ds.GetGeoTransform()
pts = numpy.loadtxt(sys.stdin, ndmin=2)
# Pixel centres: column c at x0 + (c + 0.5) dx, row r at y0 + (r + 0.5) dy (dy < 0).
cols = (pts[:, 0] - x0) / dx - 0.5
rows = (pts[:, 1] - y0) / dy - 0.5
for v in ndimage.map_coordinates(band, [rows, cols], order=1, mode="nearest"):
    print("%.6f" % v)
