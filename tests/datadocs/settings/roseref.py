#!/usr/bin/python3
"""Mean cubed wind speeds of wind-rose sectors, for the rose tests.

Modes (input and output are whitespace-separated numbers):
  weibull   pairs A k          -> E[u^3] of weibull_min(k, scale=A)
  rayleigh  means V            -> E[u^3] of rayleigh(scale=V*sqrt(2/pi))
  table     pos n v[0..n-1] f[0..n-1] -> sum(u^3 f) / sum(f), u the bin speeds by position
"""
import sys

import numpy as np
from scipy import stats


def bin_speeds(pos, v):
    n = len(v)
    if pos == 2 and n > 1:
        u = np.empty(n)
        u[:-1] = (v[:-1] + v[1:]) / 2
        u[-1] = 1.5 * v[-1] - 0.5 * v[-2]
        return u
    if pos == 3:
        return np.concatenate(([v[0] / 2], (v[:-1] + v[1:]) / 2))
    return v.copy()


def main():
    mode, src, dst = sys.argv[1:4]
    x = np.loadtxt(src, ndmin=1)
    out = []
    if mode == "weibull":
        for A, k in x.reshape(-1, 2):
            out.append(stats.weibull_min(k, scale=A).moment(3))
    elif mode == "rayleigh":
        for V in x:
            out.append(stats.rayleigh(scale=V * np.sqrt(2 / np.pi)).moment(3))
    elif mode == "table":
        pos, n = int(x[0]), int(x[1])
        v, f = x[2:2 + n], x[2 + n:2 + 2 * n]
        u = bin_speeds(pos, v)
        out.append(np.sum(u ** 3 * f) / np.sum(f))
    else:
        sys.exit("unknown mode " + mode)
    np.savetxt(dst, np.array(out), fmt="%.17g")


if __name__ == "__main__":
    main()
