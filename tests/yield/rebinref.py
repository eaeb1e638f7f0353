#!/usr/bin/env python3
"""Reference re-binning with numpy: amounts at increasing positions, edges half-way between
positions (and half a width outside the ends), the cumulative amounts interpolated at the
target bins' inner edges; the first and last bins take the tails.

  rebinref.py rebin IN OUT   IN: n, width, m, positions, amounts, centres
"""
import sys

import numpy as np


def main(argv):
    v = np.loadtxt(argv[2])
    n, width, m = int(v[0]), v[1], int(v[2])
    x, w, c = v[3:3 + n], v[3 + n:3 + 2 * n], v[3 + 2 * n:3 + 2 * n + m]
    edges = np.concatenate(([max(x[0] - width / 2, 0.0)], (x[:-1] + x[1:]) / 2, [x[-1] + width / 2]))
    cum = np.concatenate(([0.0], np.cumsum(w)))
    inner = np.interp((c[:-1] + c[1:]) / 2, edges, cum, left=0.0, right=cum[-1])
    out = np.diff(np.concatenate(([0.0], inner, [cum[-1]])))
    np.savetxt(argv[3], out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
