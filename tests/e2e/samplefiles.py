#!/usr/bin/env python3
"""Reads what the end-to-end tests need from the sample's own files (keyed text files of
the suite: "[SECTION]" blocks of "Key=  value" lines, CR LF or LF), so that their
expectations follow the sample rather than being written into the tests.

  samplefiles.py locations LAYOUT SECTION   "easting northing altitude" of each location of
                                            a layout section (TURBINES, ANEMOMETERS, HOUSES)
  samplefiles.py region PROJECT             "west south east north" of the project's active
                                            map region, in metres
  samplefiles.py value FILE SECTION KEY     the first value of a key inside a section
  samplefiles.py contourpoints SHP EVERY [STEP]
                                            "easting northing level" of every EVERY-th vertex
                                            of a contour shapefile (read by GDAL's ogr2ogr),
                                            of the levels that are multiples of STEP only
  samplefiles.py crossings SHP E1 N1 E2 N2  "fraction level" where the straight line from
                                            the first point to the second crosses a contour
                                            line of the shapefile, in order along the line
  samplefiles.py height GRID EAST NORTH     the height at a map point, bilinear between the
                                            four nodes (cell centres) of a raster around it,
                                            their values read by GDAL's gdallocationinfo
"""
import csv
import io
import subprocess
import sys


def lines(path):
    with open(path, "rb") as f:
        for raw in f.read().decode("cp1252").splitlines():
            yield raw.rstrip()


def key_value(line):
    if "=" not in line or line.startswith("["):
        return None, None
    key, value = line.split("=", 1)
    return key.strip(), value.strip()


def locations(path, section):
    """(easting, northing, altitude) of each [LOCATION] in the layout section named."""
    found, current, inside = [], None, False
    for line in lines(path):
        if line.startswith("[LAYOUT]"):
            inside, current = False, None
            continue
        key, value = key_value(line)
        if key == "Section":
            inside = value.upper() == section.upper()
        elif not inside:
            continue
        elif line.startswith("[LOCATION]"):
            current = {}
        elif line.startswith("[ENDLOCATION]") and current is not None:
            found.append((float(current.get("Easting", 0)), float(current.get("Northing", 0)),
                          float(current.get("Altitude", 0))))
            current = None
        elif current is not None and key:
            # The location's own keys come first; its objects' (a noise receiver's
            # Easting) must not replace them.
            current.setdefault(key, value)
    return found


def region(path):
    """(west, south, east, north) of the project's active map region."""
    active, regions, current = 1, [], None
    for line in lines(path):
        key, value = key_value(line)
        if key == "ActiveMapRegion":
            active = int(value)
        elif line.startswith("[MAPREGION]"):
            current = {}
        elif line.startswith("[ENDMAPREGION]") and current is not None:
            regions.append(current)
            current = None
        elif current is not None and key in ("Origin", "Region"):
            current[key] = [float(v) for v in value.split()]
    r = regions[active - 1]
    ox, oy = r["Origin"][:2]
    x0, y0, x1, y1 = r["Region"][:4]
    return ox + x0, oy + y0, ox + x1, oy + y1


def value(path, section, wanted):
    inside = False
    for line in lines(path):
        if line.startswith("[" + section + "]"):
            inside = True
            continue
        if line.startswith("[END" + section + "]"):
            inside = False
            continue
        key, v = key_value(line)
        if inside and key == wanted:
            return v
    return None


def contour_points(path, every, step=0):
    """(easting, northing, level) of every every-th vertex of the shapefile's lines."""
    out = subprocess.run(["ogr2ogr", "-f", "CSV", "/vsistdout/", path, "-lco", "GEOMETRY=AS_WKT"],
                         check=True, capture_output=True, text=True).stdout
    found, n = [], 0
    for row in csv.DictReader(io.StringIO(out)):
        wkt = row.get("WKT", "")
        level = next((row[k] for k in row if k.upper() in ("ELEV", "LEVEL", "HEIGHT")), "0")
        if step and abs(float(level or 0) / step - round(float(level or 0) / step)) > 1e-6:
            continue
        inner = wkt[wkt.find("(") + 1:wkt.rfind(")")].replace("(", "").replace(")", "")
        for pair in inner.split(","):
            words = pair.split()
            if len(words) >= 2:
                if n % every == 0:
                    found.append((float(words[0]), float(words[1]), float(level or 0)))
                n += 1
    return found


def contour_lines(path):
    """(level, [(easting, northing), ...]) of each part of the shapefile's lines."""
    out = subprocess.run(["ogr2ogr", "-f", "CSV", "/vsistdout/", path, "-lco", "GEOMETRY=AS_WKT"],
                         check=True, capture_output=True, text=True).stdout
    for row in csv.DictReader(io.StringIO(out)):
        wkt = row.get("WKT", "")
        level = float(next((row[k] for k in row if k.upper() in ("ELEV", "LEVEL", "HEIGHT")), "0") or 0)
        inner = wkt[wkt.find("(") + 1:wkt.rfind(")")]
        for part in inner.split("),"):
            points = []
            for pair in part.replace("(", "").replace(")", "").split(","):
                words = pair.split()
                if len(words) >= 2:
                    points.append((float(words[0]), float(words[1])))
            yield level, points


def crossings(path, e1, n1, e2, n2):
    """(fraction along the line, level) of each crossing with a contour line."""
    found = []
    dx, dy = e2 - e1, n2 - n1
    for level, points in contour_lines(path):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            ex, ey = bx - ax, by - ay
            den = dx * ey - dy * ex
            if den == 0:
                continue
            t = ((ax - e1) * ey - (ay - n1) * ex) / den
            u = ((ax - e1) * dy - (ay - n1) * dx) / den
            if 0 <= t <= 1 and 0 <= u < 1:
                found.append((t, level))
    return sorted(found)


def height(path, east, north):
    """Bilinear height at (east, north) from the cell centres of a north-up raster."""
    info = subprocess.run(["gdalinfo", path], capture_output=True, text=True, check=True).stdout
    origin = size = None
    for line in info.splitlines():
        if line.startswith("Origin = "):
            origin = [float(v) for v in line.split("(")[1].rstrip(")").split(",")]
        elif line.startswith("Pixel Size = "):
            size = [float(v) for v in line.split("(")[1].rstrip(")").split(",")]
    cx = (east - origin[0]) / size[0] - 0.5
    cy = (north - origin[1]) / size[1] - 0.5
    c0, r0 = int(cx // 1), int(cy // 1)
    fx, fy = cx - c0, cy - r0
    nodes = "".join("%d %d\n" % (c, r) for r in (r0, r0 + 1) for c in (c0, c0 + 1))
    got = subprocess.run(["gdallocationinfo", "-valonly", path], input=nodes,
                         capture_output=True, text=True, check=True).stdout.split()
    z00, z10, z01, z11 = (float(v) for v in got)
    return (z00 * (1 - fx) + z10 * fx) * (1 - fy) + (z01 * (1 - fx) + z11 * fx) * fy


def main(argv):
    if len(argv) >= 4 and argv[1] == "locations":
        for e, n, a in locations(argv[2], argv[3]):
            print("%.2f %.2f %.2f" % (e, n, a))
    elif len(argv) >= 3 and argv[1] == "region":
        print("%.2f %.2f %.2f %.2f" % region(argv[2]))
    elif len(argv) >= 5 and argv[1] == "value":
        v = value(argv[2], argv[3], argv[4])
        if v is None:
            return 1
        print(v)
    elif len(argv) >= 4 and argv[1] == "contourpoints":
        step = float(argv[4]) if len(argv) >= 5 else 0
        for e, n, level in contour_points(argv[2], int(argv[3]), step):
            print("%.2f %.2f %.2f" % (e, n, level))
    elif len(argv) >= 7 and argv[1] == "crossings":
        for t, level in crossings(argv[2], *(float(a) for a in argv[3:7])):
            print("%.5f %.2f" % (t, level))
    elif len(argv) >= 5 and argv[1] == "height":
        print("%.4f" % height(argv[2], float(argv[3]), float(argv[4])))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
