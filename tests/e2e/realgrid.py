#!/usr/bin/env python3
"""A copy of a 32-bit grid file as a 4-byte real grid, the same raw values, with holes.

    realgrid.py <int32 grid> <out> [--type CODE] [--block COL ROW SIZE] [--inf COL ROW]

--type gives the copy another type code (four characters), --block writes NaN into a
square of SIZE points from column COL and row ROW (1-based, row 1 the southern), --inf
writes +infinity at one point. Prints nothing; exits 1 for a grid that is not 32-bit."""
import math
import struct
import sys


def main(argv):
    src, out = argv[1], argv[2]
    opts = argv[3:]
    data = bytearray(open(src, "rb").read())
    header, record = struct.unpack_from("<II", data, 116)
    dtype, size = struct.unpack_from("<HH", data, 132)
    nx, ny = struct.unpack_from("<ii", data, 168)
    if dtype != 3 or size != 4:
        print("not a 32-bit grid", file=sys.stderr)
        return 1
    struct.pack_into("<HH", data, 132, 4, 4)
    holes = {}
    while opts:
        if opts[0] == "--type":
            data[8:12] = opts[1].encode()[:4].ljust(4)
            # A missing value of 0 in the header is no missing value for other type codes.
            struct.pack_into("<h", data, 130, 0)
            opts = opts[2:]
        elif opts[0] == "--block":
            c, r, n = (int(v) for v in opts[1:4])
            for j in range(r, r + n):
                for i in range(c, c + n):
                    holes[(i, j)] = math.nan
            opts = opts[4:]
        elif opts[0] == "--inf":
            holes[(int(opts[1]), int(opts[2]))] = math.inf
            opts = opts[3:]
        else:
            print("unknown option " + opts[0], file=sys.stderr)
            return 1
    for j in range(1, ny + 1):
        at = header + (j - 1) * record
        for i in range(1, nx + 1):
            v = struct.unpack_from("<i", data, at + 4 * (i - 1))[0]
            struct.pack_into("<f", data, at + 4 * (i - 1), holes.get((i, j), float(v)))
    open(out, "wb").write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
