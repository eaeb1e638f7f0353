#!/usr/bin/env python3
"""The outside reference of the height conversion, with GDAL's Python bindings and tools.

  gdal_reference.py make FOLDER
      writes FOLDER/hill.tif, a 25 m UTM hill of whole-metre heights, and gdal_translate's
      Arc/Info ASCII (hill.asc) and XYZ (hill.xyz) copies of it
  gdal_reference.py compare INPUT CONVERTED
      0 when every node of CONVERTED (a grid GDAL reads) holds GDAL's read of INPUT at the
      same place, value + 0.5 truncated; else prints the first difference and exits 1
"""
import math
import os
import subprocess
import sys

from osgeo import gdal, osr

gdal.UseExceptions()


def make(folder):
    nx, ny, cell = 41, 33, 25.0
    west, north = 500000.0, 5600000.0
    driver = gdal.GetDriverByName("GTiff")
    tif = os.path.join(folder, "hill.tif")
    ds = driver.Create(tif, nx, ny, 1, gdal.GDT_Int16)
    ds.SetGeoTransform((west, cell, 0, north, 0, -cell))
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(32632)
    ds.SetProjection(srs.ExportToWkt())
    band = ds.GetRasterBand(1)
    rows = []
    for r in range(ny):
        row = []
        for c in range(nx):
            d2 = (c - 20) ** 2 + (r - 16) ** 2
            row.append(int(150 + 250 * math.exp(-d2 / 120.0)))
        rows.append(row)
    import struct
    band.WriteRaster(0, 0, nx, ny, struct.pack("<%dh" % (nx * ny), *[v for row in rows for v in row]))
    ds = None
    subprocess.check_call(["gdal_translate", "-q", "-of", "AAIGrid", tif, os.path.join(folder, "hill.asc")])
    subprocess.check_call(["gdal_translate", "-q", "-of", "XYZ", tif, os.path.join(folder, "hill.xyz")])
    return 0


def read(path):
    ds = gdal.Open(path)
    gt = ds.GetGeoTransform()
    band = ds.GetRasterBand(1)
    values = band.ReadAsArray().tolist()
    return gt, values


def compare(source, converted):
    sgt, sv = read(source)
    cgt, cv = read(converted)
    nodes = 0
    for r, row in enumerate(cv):
        for c, v in enumerate(row):
            x = cgt[0] + (c + 0.5) * cgt[1]
            y = cgt[3] + (r + 0.5) * cgt[5]
            sc = (x - sgt[0]) / sgt[1] - 0.5
            sr = (y - sgt[3]) / sgt[5] - 0.5
            ic, ir = int(round(sc)), int(round(sr))
            if abs(sc - ic) > 1e-6 or abs(sr - ir) > 1e-6:
                print("node %d %d at %.2f %.2f lies between the input's nodes" % (c, r, x, y))
                return 1
            want = int(sv[ir][ic] + 0.5)
            if int(v) != want:
                print("node %d %d at %.2f %.2f holds %s, the input %s" % (c, r, x, y, v, want))
                return 1
            nodes += 1
    if nodes == 0:
        print("no node compared")
        return 1
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "make":
        sys.exit(make(sys.argv[2]))
    sys.exit(compare(sys.argv[2], sys.argv[3]))
