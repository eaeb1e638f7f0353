#!/usr/bin/env python3
"""Outside reference for the grid chart pictures: values at points of a grid by
scipy.ndimage.map_coordinates (order 1, bilinear).

  chartref.py bilinear <in> <out>
The input holds the row and column counts, the grid's values row by row (the first row
the chart's first, northern, row), the point count, then each point as row and column
positions in grid nodes. The output holds one value per point."""
import sys

import numpy as np
from scipy import ndimage

mode, src, dst = sys.argv[1:4]
v = np.loadtxt(src)
if mode != "bilinear":
    sys.exit("unknown mode " + mode)
nr, nc = int(v[0]), int(v[1])
grid = v[2:2 + nr * nc].reshape(nr, nc)
at = 2 + nr * nc
count = int(v[at])
points = v[at + 1:at + 1 + 2 * count].reshape(count, 2)
values = ndimage.map_coordinates(grid, [points[:, 0], points[:, 1]], order=1, mode="nearest")
np.savetxt(dst, values, fmt="%.12g")
