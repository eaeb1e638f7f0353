#!/usr/bin/env python3
"""Checks a wind-flow run imported from the WindSim folder of windsimfolder.py against the
folder's own field: the run file marked as made from WindSim files with its directions,
heights and output grid (the counts of Initialise's second text); the speed-up grid "FTV1"
of four-byte values, heights x directions levels, each level the field divided by its
value at the grid centre (1 there); the listing's levels direction-major with the centre
speeds as reference; and the saved window the run's results listing.

  zederazo_import.py RUN FTV FRF PNG INITIALISE_TEXT
"""
import os
import re
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
import windsimfolder as ws  # noqa: E402
import zederazo_listing as zl  # noqa: E402


def keys(path):
    values = {}
    section = None
    with open(path, "rb") as f:
        for raw in f.read().decode("latin-1").split("\r\n"):
            if raw.startswith("["):
                section = raw.split("]")[0][1:]
            elif "=" in raw:
                k, v = raw.split("=", 1)
                values.setdefault((section, k.strip()), v.strip())
    return values


def fail(text):
    print("FAIL: " + text)
    sys.exit(1)


def main(run_path, ftv, frf, png, initialise):
    m = re.search(r"varies from (\d+) to (\d+) with a spacing of (\d+)\\n"
                  r"The South-North grid varies from (\d+) to (\d+) with a spacing of \d+\\n\\n"
                  r"There are (\d+) x (\d+) points", initialise)
    if not m:
        fail("no output grid in Initialise's text: " + initialise)
    west, east, cell, south, north, nx, ny = (int(v) for v in m.groups())
    run = keys(run_path)
    expect = {("HEADER", "Format"): "3", ("REGION", "NoOfWEPoints"): str(nx),
              ("REGION", "NoOfSNPoints"): str(ny), ("REGION", "WESpacing"): str(cell)}
    for k, v in expect.items():
        if run.get(k) != v:
            fail("run file %s is %r, not %r" % (k, run.get(k), v))
    nh, nd = len(ws.HEIGHTS), len(ws.DIRECTIONS)
    with open(ftv, "rb") as f:
        data = f.read()
    if data[8:12] != b"FTV1":
        fail("the grid is not FTV1")
    header_length, record_length = struct.unpack_from("<II", data, 116)
    data_type, = struct.unpack_from("<H", data, 132)
    gx, gy, gz = struct.unpack_from("<iii", data, 168)
    x0, y0 = struct.unpack_from("<i", data, 144)[0], struct.unpack_from("<i", data, 152)[0]
    if (gx, gy, gz, data_type, x0, y0) != (nx, ny, nh * nd, 4, west, south):
        fail("grid %d x %d x %d of type %d from %d %d" % (gx, gy, gz, data_type, x0, y0))
    cx, cy = (nx - 1) // 2, (ny - 1) // 2
    worst = 0.0
    for level in range(1, gz + 1):
        def value(i, j):
            record = (level - 1) * ny + j + 1
            return struct.unpack_from("<f", data, header_length + (record - 1) * record_length + 4 * i)[0]
        if abs(value(cx, cy) - 1.0) > 1e-6:
            fail("level %d is %.7f at the grid centre" % (level, value(cx, cy)))
        centre = ws.speed(west + cx * cell, south + cy * cell, 0, 50)
        for j in range(0, ny, 3):
            for i in range(0, nx, 3):
                want = ws.speed(west + i * cell, south + j * cell, 0, 50) / centre
                worst = max(worst, abs(value(i, j) - want) / want)
    if worst > 1e-5:
        fail("the normalised field is off by %.2e" % worst)
    with open(frf, "rb") as f:
        lines = f.read().decode("latin-1").split("\r\n")
    if not lines[0].endswith(" - WindSim Anemometer Normalisation Velocity") or \
            lines[1] != "     Dir  Height UpstrZ0  RefVel":
        fail("the listing's heading: %r %r" % (lines[0], lines[1]))
    rows = [line.split() for line in lines[2:] if line.strip()]
    want = [(d, h) for d in ws.DIRECTIONS for h in ws.HEIGHTS]
    if [(int(float(r[0])), int(float(r[1]))) for r in rows] != want:
        fail("the listing's levels are not direction-major: %r" % rows)
    for r, (d, h) in zip(rows, want):
        ref = ws.speed(west + cx * cell, south + cy * cell, d, h)
        if abs(float(r[3]) - ref) > 6e-5:
            fail("the reference speed of %d, %d is %s, not %.4f" % (d, h, r[3], ref))
    # The reopened run shows its results listing, a line for every direction of the import.
    if zl.main(["zederazo_listing.py", png, str(nd)]) != 0:
        fail("the view is not the imported run's results listing")
    print("imported run as the folder says: %d x %d points of %d m, %d levels, worst %.1e" %
          (nx, ny, cell, gz, worst))


if __name__ == "__main__":
    main(*sys.argv[1:6])
