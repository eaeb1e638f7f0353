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
  gdal_reference.py cded FOLDER
      writes FOLDER/cdedhill.tif, a 25 m hill on NAD83 / UTM zone 12 inside the 1:50000 tile
      whose north-west corner is 114 W 50 N, gdalwarp's NAD83 geographic copy of it
      (cdedhill_geo.tif) and gdal_translate's CDED 1:50000 tile of that (cdedhill.dem)
  gdal_reference.py comparecded CDED CONVERTED ZONE
      0 when every node of CONVERTED, taken back to NAD83 with pyproj from UTM zone ZONE,
      holds GDAL's read of CDED there, interpolated bilinearly, within 1 m; else prints the
      first difference and exits 1
"""
import math
import os
import subprocess
import sys

from osgeo import gdal, osr

gdal.UseExceptions()


def hill(tif, epsg, west, north, nx, ny, cell):
    """A GeoTIFF of whole-metre heights, one hill in the middle, nodes at cell centres."""
    driver = gdal.GetDriverByName("GTiff")
    ds = driver.Create(tif, nx, ny, 1, gdal.GDT_Int16)
    ds.SetGeoTransform((west, cell, 0, north, 0, -cell))
    srs = osr.SpatialReference()
    srs.ImportFromEPSG(epsg)
    ds.SetProjection(srs.ExportToWkt())
    band = ds.GetRasterBand(1)
    cx, cy, width = (nx - 1) / 2.0, (ny - 1) / 2.0, 120.0 * (nx / 41.0) ** 2
    rows = []
    for r in range(ny):
        row = []
        for c in range(nx):
            d2 = (c - cx) ** 2 + (r - cy) ** 2
            row.append(int(150 + 250 * math.exp(-d2 / width)))
        rows.append(row)
    import struct
    band.WriteRaster(0, 0, nx, ny, struct.pack("<%dh" % (nx * ny), *[v for row in rows for v in row]))
    ds = None


def make(folder):
    tif = os.path.join(folder, "hill.tif")
    hill(tif, 32632, 500000.0, 5600000.0, 41, 33, 25.0)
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


def cded(folder):
    # 2 km a side about 113.875 W 49.875 N, the middle of the tile.
    tif = os.path.join(folder, "cdedhill.tif")
    hill(tif, 26912, 292000.0, 5530000.0, 81, 81, 25.0)
    geo = os.path.join(folder, "cdedhill_geo.tif")
    subprocess.check_call(["gdalwarp", "-q", "-t_srs", "EPSG:4269", "-r", "bilinear", tif, geo])
    # The driver complains that it cannot name the NTS map sheet; only a failure is shown.
    run = subprocess.run(["gdal_translate", "-q", "-of", "USGSDEM", "-co", "PRODUCT=CDED50K",
                          "-co", "TOPLEFT=114d00w,50d00n", "-co", "RESAMPLE=Bilinear",
                          geo, os.path.join(folder, "cdedhill.dem")],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, universal_newlines=True)
    if run.returncode != 0:
        print(run.stdout)
    return run.returncode


def comparecded(source, converted, zone):
    import pyproj
    utm = pyproj.Proj("+proj=utm +zone=%d +ellps=GRS80" % int(zone))
    ds = gdal.Open(source)
    sgt = ds.GetGeoTransform()
    band = ds.GetRasterBand(1)
    nodata = band.GetNoDataValue()
    sv = band.ReadAsArray()
    cgt, cv = read(converted)
    nodes = 0
    for r, row in enumerate(cv):
        for c, v in enumerate(row):
            x = cgt[0] + (c + 0.5) * cgt[1]
            y = cgt[3] + (r + 0.5) * cgt[5]
            lon, lat = utm(x, y, inverse=True)
            # GDAL's pixel centres are the tile's points.
            sc = (lon - sgt[0]) / sgt[1] - 0.5
            sr = (lat - sgt[3]) / sgt[5] - 0.5
            c0, r0 = int(math.floor(sc)), int(math.floor(sr))
            if c0 < 0 or r0 < 0 or c0 + 1 >= sv.shape[1] or r0 + 1 >= sv.shape[0]:
                print("node %d %d at %.2f %.2f lies outside the tile" % (c, r, x, y))
                return 1
            corners = [float(sv[r0][c0]), float(sv[r0][c0 + 1]), float(sv[r0 + 1][c0]), float(sv[r0 + 1][c0 + 1])]
            if nodata is not None and nodata in corners:
                print("node %d %d at %.2f %.2f lies beside the tile's missing data" % (c, r, x, y))
                return 1
            fc, fr = sc - c0, sr - r0
            top = corners[0] + (corners[1] - corners[0]) * fc
            bottom = corners[2] + (corners[3] - corners[2]) * fc
            want = top + (bottom - top) * fr
            if abs(float(v) - want) > 1.0:
                print("node %d %d at %.2f %.2f holds %s, the tile %.3f" % (c, r, x, y, v, want))
                return 1
            nodes += 1
    if nodes == 0:
        print("no node compared")
        return 1
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "cded":
        sys.exit(cded(sys.argv[2]))
    if sys.argv[1] == "comparecded":
        sys.exit(comparecded(sys.argv[2], sys.argv[3], sys.argv[4]))
    if sys.argv[1] == "make":
        sys.exit(make(sys.argv[2]))
    if sys.argv[1] == "contours":
        sys.exit(contours(sys.argv[2]))
    if sys.argv[1] == "samelines":
        sys.exit(samelines(sys.argv[2], sys.argv[3]))
    sys.exit(compare(sys.argv[2], sys.argv[3]))
