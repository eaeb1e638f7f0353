#!/usr/bin/env python3
"""Outside reference of the wind analysis graphs' data.

  mcpgraph_reference.py weibull FILE     FILE: "A k", the bin centres, the hours (one line each);
                                         prints the fitted hours of each bin
  mcpgraph_reference.py directions FILE  FILE: "met site" per line; prints the distinct
                                         whole-degree pairs inside 0 to 360, in order
"""
import sys

import numpy
from scipy.stats import weibull_min


def weibull(path):
    with open(path) as f:
        scale, shape = (float(v) for v in f.readline().split())
        centres = numpy.array([float(v) for v in f.readline().split()])
        hours = numpy.array([float(v) for v in f.readline().split()])
    n = len(centres)
    hi = numpy.empty(n)
    hi[:-1] = (centres[:-1] + centres[1:]) / 2
    hi[-1] = centres[-1] + (centres[-1] - centres[-2]) / 2
    lo = numpy.concatenate(([0.0], hi[:-1]))
    # The cdf's differences taken as those of its complement, which keeps the far bins'
    # small shares from cancelling to nothing.
    sf = weibull_min.sf
    fitted = hours.sum() * (sf(lo, shape, scale=scale) - sf(hi, shape, scale=scale))
    fitted[(hi / scale) ** shape >= 80] = 0.0
    for v in fitted:
        print("%.17g" % v)


def directions(path):
    pairs = numpy.loadtxt(path, ndmin=2)
    whole = numpy.trunc(pairs + 0.5)
    inside = numpy.all((whole >= 0) & (whole <= 360), axis=1)
    for x, y in numpy.unique(whole[inside], axis=0):
        print("%d %d" % (x, y))


if __name__ == "__main__":
    {"weibull": weibull, "directions": directions}[sys.argv[1]](sys.argv[2])
