#!/usr/bin/python3
"""Reference blur of a rendered turbine file, apart from the reader's rolling window.

blurref.py <turbine file> <levels in> <planes out>: reads the file's header and its
rows of five planes (intensity, mask, red, green, blue), empties the colours of
uncovered pixels (mask 255), then for every level listed correlates red, green, blue
and the mask with that level's 5 x 5 kernel through scipy.ndimage.correlate (outside
the file: colour 0, mask 255) and rounds as (sum + divisor // 2) // divisor. Writes,
per level, the four planes one after another, one value a line."""
import struct
import sys

import numpy as np
from scipy import ndimage

KERNELS = {
    1: [[0, 0, 0, 0, 0], [0, 1, 2, 1, 0], [0, 2, 8, 2, 0], [0, 1, 2, 1, 0], [0, 0, 0, 0, 0]],
    2: [[0, 0, 0, 0, 0], [0, 1, 2, 1, 0], [0, 2, 4, 2, 0], [0, 1, 2, 1, 0], [0, 0, 0, 0, 0]],
    3: [[0, 0, 0, 0, 0], [0, 1, 1, 1, 0], [0, 1, 1, 1, 0], [0, 1, 1, 1, 0], [0, 0, 0, 0, 0]],
    4: [[1, 4, 7, 4, 1], [4, 12, 21, 12, 4], [7, 21, 37, 21, 7], [4, 12, 21, 12, 4], [1, 4, 7, 4, 1]],
    5: [[2, 5, 7, 5, 2], [5, 12, 16, 12, 5], [7, 16, 21, 16, 7], [5, 12, 16, 12, 5], [2, 5, 7, 5, 2]],
    6: [[1] * 5] * 5,
}
DIVISORS = {1: 20, 2: 16, 3: 9, 4: 233, 5: 209, 6: 25}


def main():
    path, levels_in, out = sys.argv[1:4]
    data = open(path, "rb").read()
    _vmid, _hmin, _vmin, hsize, vsize, ncomp = struct.unpack("<6i", data[:24])
    rows = np.frombuffer(data, dtype=np.uint8, offset=24 + 16 * ncomp)
    rows = rows.reshape(vsize, 5, hsize).astype(np.int64)
    mask = rows[:, 1, :]
    colours = [np.where(mask == 255, 0, rows[:, p, :]) for p in (2, 3, 4)]
    levels = [int(float(v)) for v in open(levels_in).read().split()]
    with open(out, "w") as f:
        for level in levels:
            kernel = np.array(KERNELS[level], dtype=np.int64)
            assert kernel.sum() == DIVISORS[level]
            div = DIVISORS[level]
            for plane, outside in zip(colours + [mask], (0, 0, 0, 255)):
                s = ndimage.correlate(plane, kernel, mode="constant", cval=outside)
                r = np.clip((s + div // 2) // div, 0, 255)
                f.write("\n".join(str(v) for v in r.ravel()) + "\n")


if __name__ == "__main__":
    main()
