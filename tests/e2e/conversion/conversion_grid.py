#!/usr/bin/env python3
"""Compares a converted height grid with the grid it came from: the same extent and spacing
(in metres, whatever the coordinate divisor) and every height within 0.5 m.

  conversion_grid.py REFERENCE.GTH CONVERTED.GTH
"""
import struct
import sys


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:6] != b"IIDAGD":
        sys.exit("%s is not a grid file" % path)
    header, record = struct.unpack_from("<II", data, 116)
    data_type, = struct.unpack_from("<H", data, 132)
    scale, = struct.unpack_from("<i", data, 140)
    x0, x1, y0, y1 = struct.unpack_from("<iiii", data, 144)
    nx, ny = struct.unpack_from("<ii", data, 168)
    dx, dy = struct.unpack_from("<ii", data, 180)
    divisor, = struct.unpack_from("<i", data, 192)
    d = float(divisor if divisor > 0 else 1)
    f = float(scale if scale > 0 else 1)
    code = {2: "h", 3: "i", 4: "f", 5: "d"}[data_type]
    size = struct.calcsize(code)
    rows = []
    for j in range(ny):
        at = header + j * record
        rows.append([v / f for v in struct.unpack_from("<%d%s" % (nx, code), data, at)])
        if len(data) < at + nx * size:
            sys.exit("%s is shorter than its rows" % path)
    return {"west": x0 / d, "south": y0 / d, "east": x1 / d, "north": y1 / d,
            "dx": dx / d, "dy": dy / d, "nx": nx, "ny": ny, "rows": rows}


def main(argv):
    ref, got = read(argv[1]), read(argv[2])
    for key in ("west", "south", "east", "north", "dx", "dy", "nx", "ny"):
        if abs(ref[key] - got[key]) > 1e-6:
            print("%s: %s in the reference, %s converted" % (key, ref[key], got[key]))
            return 1
    worst = 0.0
    for a, b in zip(ref["rows"], got["rows"]):
        for u, v in zip(a, b):
            worst = max(worst, abs(u - v))
    if worst > 0.5:
        print("heights differ by up to %.2f m" % worst)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
