#!/usr/bin/python3
"""Dumps of the two older generations, built field by field: olddumps.py 1|2 PATH."""
import struct
import sys


def main():
    generation, path = int(sys.argv[1]), sys.argv[2]
    real = "<d" if generation == 2 else "<f"
    out = b"IIARWD01WDU%d" % generation
    out += b"05-Mar-2024 12:34:56".ljust(20, b"\0")
    out += struct.pack("<8i", 1, 1, 1, 1, 1, 1, 1, 12)
    out += struct.pack("<f", -15.0) + struct.pack("<i", 0)
    for v in (3600 / 1852, 5.5, 5.0, 6.0, 6.25, 6.5, 2.75, 2.5, 3.0, 3.25):
        out += struct.pack(real, v)
    out += struct.pack("<3i", 1, 1200, 12)
    for s in range(36):
        count = 100 if s < 12 else 0
        gradient, intercept = 1.0 + 0.01 * s, 0.125
        if generation == 2:
            values = (gradient, intercept, gradient - 0.5, 0.25, 0.75, 0.5, 0.875, 0.0625,
                      4.5 + s, 5.5 + s, 10.0, 20.0, 30.0)
            out += struct.pack("<i13d", count, *values)
        else:
            values = (gradient, intercept, gradient - 0.5, 0.25, 0.875, 0.75, 0.5)
            out += struct.pack("<i7f", count, *values)
    out += struct.pack("<3600f", *[(i // 36) + 0.5 * (i % 36) for i in range(3600)])
    out += struct.pack("<1296f", *[1.0 if i // 36 == i % 36 else 0.0 for i in range(1296)])
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
