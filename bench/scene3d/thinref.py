#!/usr/bin/env python3
"""The greedy thinning with scipy's cKDTree, for the vegetation benchmark: in list order each
kept tree removes every later tree closer than M (three dimensions).
  thinref.py POSITIONS.txt M OUT.txt   writes the seconds of the thinning and the kept count
"""
import sys
import time

import numpy as np
from scipy.spatial import cKDTree

pts = np.loadtxt(sys.argv[1], ndmin=2)
m = float(sys.argv[2])
t0 = time.perf_counter()
tree = cKDTree(pts)
removed = np.zeros(len(pts), dtype=bool)
kept = 0
for i in range(len(pts)):
    if removed[i]:
        continue
    kept += 1
    for j in tree.query_ball_point(pts[i], r=m):
        if j > i and np.sum((pts[j] - pts[i]) ** 2) < m * m:
            removed[j] = True
seconds = time.perf_counter() - t0
with open(sys.argv[3], "w") as f:
    f.write("%.6f %d\n" % (seconds, kept))
