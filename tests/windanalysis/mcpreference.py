#!/usr/bin/python3
"""Outside figures for the wind analysis tests.

polyfit FILE   lines "sector x y"          -> "sector slope intercept" (numpy.polyfit)
odr FILE       lines "sector x y sx sy"    -> "sector slope intercept" (scipy.odr)
weibull FILE   lines "sector A k hours n"  -> "H sector bin hours" for n one-metre bins
                                              (weibull_min.cdf) and "M sector mean"
"""
import math
import sys
from collections import defaultdict

import numpy as np


def read(path, width):
    rows = defaultdict(list)
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) == width:
                rows[int(parts[0])].append([float(p) for p in parts[1:]])
    return rows


def main():
    mode, path = sys.argv[1], sys.argv[2]
    if mode == "polyfit":
        for s, pts in sorted(read(path, 3).items()):
            a = np.array(pts)
            slope, intercept = np.polyfit(a[:, 0], a[:, 1], 1)
            print(f"{s} {slope:.17g} {intercept:.17g}")
    elif mode == "odr":
        from scipy import odr
        for s, pts in sorted(read(path, 5).items()):
            a = np.array(pts)
            data = odr.RealData(a[:, 0], a[:, 1], sx=a[:, 2], sy=a[:, 3])
            fit = odr.ODR(data, odr.unilinear, beta0=[1.0, 0.0], maxit=1000,
                          sstol=1e-14, partol=1e-14).run()
            print(f"{s} {fit.beta[0]:.17g} {fit.beta[1]:.17g}")
    elif mode == "weibull":
        from scipy.stats import weibull_min
        for s, rows in sorted(read(path, 5).items()):
            A, k, hours, n = rows[0]
            edges = np.arange(int(n) + 1, dtype=float)
            cdf = weibull_min.cdf(edges, k, scale=A)
            for b in range(int(n)):
                print(f"H {s} {b} {hours * (cdf[b + 1] - cdf[b]):.17g}")
            print(f"M {s} {A * math.gamma(1 + 1 / k):.17g}")
    else:
        sys.exit(f"unknown mode {mode}")


if __name__ == "__main__":
    main()
