#!/usr/bin/env python3
"""Outside references for the vegetation's placement.
  vegetationref.py fill POLYGON.wkt POINTS.csv   ogr2ogr -clipsrc keeps every point: prints the count kept
  vegetationref.py thin ALL.txt KEPT.txt M       with scipy's cKDTree: no two kept trees closer than M,
                                                 every removed tree within M of a kept tree before it
"""
import os
import subprocess
import sys
import tempfile

import numpy as np
from scipy.spatial import cKDTree


def fill(wkt, csv):
    with tempfile.TemporaryDirectory() as d:
        out = os.path.join(d, "kept.csv")
        subprocess.run(["ogr2ogr", "-f", "CSV", "-clipsrc", open(wkt).read().strip(), out, csv,
                        "-oo", "X_POSSIBLE_NAMES=x", "-oo", "Y_POSSIBLE_NAMES=y", "-lco", "GEOMETRY=AS_XY"],
                       check=True, capture_output=True)
        with open(out) as f:
            print(sum(1 for _ in f) - 1)


def thin(all_path, kept_path, m):
    m = float(m)
    pts = np.loadtxt(all_path, ndmin=2)
    kept = np.loadtxt(kept_path, dtype=int, ndmin=1)
    survivors = pts[kept]
    close = cKDTree(survivors).query_pairs(r=m * (1 - 1e-9))
    if close:
        print("kept trees closer than", m, ":", sorted(close)[:5])
        return 1
    tree = cKDTree(survivors)
    kept_set = set(kept.tolist())
    for i in range(len(pts)):
        if i in kept_set:
            continue
        near = tree.query_ball_point(pts[i], r=m)
        if not any(kept[k] < i and np.sum((survivors[k] - pts[i]) ** 2) < m * m for k in near):
            print("removed tree", i, "has no kept tree before it within", m)
            return 1
    print("ok", len(kept), "of", len(pts))
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "fill":
        fill(sys.argv[2], sys.argv[3])
        sys.exit(0)
    sys.exit(thin(*sys.argv[2:5]))
