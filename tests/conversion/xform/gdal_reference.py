#!/usr/bin/env python3
"""The outside reference of the height conversion, with GDAL's Python bindings and tools.

  gdal_reference.py make FOLDER
      writes FOLDER/hill.tif, a 25 m UTM hill of whole-metre heights, and gdal_translate's
      Arc/Info ASCII (hill.asc) and XYZ (hill.xyz) copies of it
  gdal_reference.py contours FOLDER
      the hill as above, and gdal_contour's 10 m contours of it, FOLDER/hill_contours.shp
      with the level in ELEV
  gdal_reference.py samelines SHAPEFILE DXF
      0 when OGR reads from the DXF file the shapefile's lines: each with the same level
      (the DXF's vertex heights) and vertices within half a metre (the suite keeps
      contour points in whole metres), in any order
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


def contours(folder):
    make(folder)
    subprocess.check_call(["gdal_contour", "-q", "-a", "ELEV", "-i", "10",
                           os.path.join(folder, "hill.tif"), os.path.join(folder, "hill_contours.shp")])
    return 0


def lines(path, level_of):
    from osgeo import ogr
    ds = ogr.Open(path)
    found = []
    for layer in ds:
        for feature in layer:
            g = feature.GetGeometryRef()
            parts = [g.GetGeometryRef(k) for k in range(g.GetGeometryCount())] if g.GetGeometryCount() else [g]
            for part in parts:
                points = [part.GetPoint(k) for k in range(part.GetPointCount())]
                found.append((level_of(feature, points), points))
    return found


def samelines(shapefile, dxf):
    want = lines(shapefile, lambda f, p: round(f.GetField("ELEV"), 3))
    got = lines(dxf, lambda f, p: round(p[0][2], 3) if p else None)
    if len(want) != len(got):
        print("%d lines in the shapefile, %d in the DXF file" % (len(want), len(got)))
        return 1
    unused = list(got)
    for level, points in want:
        match = None
        for k, (glevel, gpoints) in enumerate(unused):
            if glevel != level or len(gpoints) != len(points):
                continue
            if all(abs(a[0] - b[0]) <= 0.501 and abs(a[1] - b[1]) <= 0.501 for a, b in zip(points, gpoints)):
                match = k
                break
        if match is None:
            print("no DXF line at level %s with the %d points from %s" % (level, len(points), points[0]))
            return 1
        unused.pop(match)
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
    if sys.argv[1] == "contours":
        sys.exit(contours(sys.argv[2]))
    if sys.argv[1] == "samelines":
        sys.exit(samelines(sys.argv[2], sys.argv[3]))
    sys.exit(compare(sys.argv[2], sys.argv[3]))
