#!/usr/bin/env python3
"""Checks the flicker map's two grids against the run: "KGM1" with one level and "KTM1"
with one level per turbine, both over the run's map region at its grid spacing, each
titled with its own path; at every point the total lies between the largest turbine's
hours and the sum over the turbines (overlapping times count once), and somewhere the
site gets more than an hour of flicker.

  flicker_mapgrid.py KGM KTM TURBINES WEST SOUTH EAST NORTH SPACING
"""
import os
import struct
import sys


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"IIDAGD01":
        sys.exit("%s is not a grid file" % path)
    code = data[8:12].decode("latin-1")
    title = data[16:96].split(b"\0")[0].decode("latin-1").rstrip()
    header, record = struct.unpack_from("<II", data, 116)
    data_type, = struct.unpack_from("<H", data, 132)
    x0, x1, y0, y1 = struct.unpack_from("<iiii", data, 144)
    nx, ny, nz = struct.unpack_from("<iii", data, 168)
    dx, dy = struct.unpack_from("<ii", data, 180)
    if data_type != 4:
        sys.exit("%s holds data type %d, not 4-byte reals" % (path, data_type))
    levels = []
    for k in range(nz):
        rows = []
        for j in range(ny):
            at = header + (k * ny + j) * record
            if len(data) < at + 4 * nx:
                sys.exit("%s is shorter than its rows" % path)
            rows.append(struct.unpack_from("<%df" % nx, data, at))
        levels.append(rows)
    return {"code": code, "title": title, "west": x0, "east": x1, "south": y0, "north": y1,
            "dx": dx, "dy": dy, "nx": nx, "ny": ny, "nz": nz, "levels": levels}


def main(argv):
    kgm, ktm = read(argv[1]), read(argv[2])
    turbines = int(argv[3])
    west, south, east, north, spacing = (int(a) for a in argv[4:9])
    bad = []
    for grid, path, code, nz in ((kgm, argv[1], "KGM1", 1), (ktm, argv[2], "KTM1", turbines)):
        want = {"code": code, "west": west, "south": south, "east": east, "north": north,
                "dx": spacing, "dy": spacing, "nx": (east - west) // spacing + 1,
                "ny": (north - south) // spacing + 1, "nz": nz}
        for key, value in want.items():
            if grid[key] != value:
                bad.append("%s: %s is %s, not %s" % (path, key, grid[key], value))
        if not os.path.realpath(path).startswith(grid["title"]) or len(grid["title"]) < 20:
            bad.append("%s: titled %r" % (path, grid["title"]))
    if bad:
        print("\n".join(bad))
        return 1
    most = 0.0
    for j in range(kgm["ny"]):
        for i in range(kgm["nx"]):
            total = kgm["levels"][0][j][i]
            each = [ktm["levels"][k][j][i] for k in range(turbines)]
            if total > sum(each) + 1e-3 or total < max(each) - 1e-3:
                print("point %d,%d: total %.3f h against turbines %s" % (i + 1, j + 1, total, each))
                return 1
            most = max(most, total)
    if most <= 1.0:
        print("the map's most flicker is %.3f h" % most)
        return 1
    print("flicker map: %d x %d points, %d turbines, up to %.1f h" % (kgm["nx"], kgm["ny"], turbines, most))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
