#!/usr/bin/env python3
"""Outside reference of the wind analysis graphs' data.

  mcpgraph_reference.py weibull FILE     FILE: "A k", the bin centres, the hours (one line each);
                                         prints the fitted hours of each bin
  mcpgraph_reference.py directions FILE  FILE: "met site" per line; prints the distinct
                                         whole-degree pairs inside 0 to 360, in order
  mcpgraph_reference.py overall FILE     FILE: "censor hours-in-year", the bin centres, then
                                         one line of hours per sector; prints the overall
                                         shape and scale as the rose document derives them
                                         (numpy), then scipy's maximum-likelihood Weibull
                                         shape and scale of the binned hours
"""
import sys

import numpy
from scipy.optimize import minimize
from scipy.special import gamma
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


def overall(path):
    with open(path) as f:
        censor, hours_in_year = (float(v) for v in f.readline().split())
        centres = numpy.array([float(v) for v in f.readline().split()])
        table = numpy.array([[float(v) for v in line.split()] for line in f if line.strip()])
    # The document's way: cells in hundredths, the bin totals' cumulative frequency at the
    # upper edges, a least-squares line over the edges at or above the censor speed.
    totals = numpy.floor(table * 100 + 0.5).sum(axis=0) / 100
    edges = numpy.empty(len(centres))
    edges[:-1] = (centres[:-1] + centres[1:]) / 2
    edges[-1] = 1.5 * centres[-1] - 0.5 * centres[-2]
    F = numpy.cumsum(totals) / totals.sum()
    use = (F > 1e-6) & (F <= 0.999) & (edges >= max(censor, 0.01))
    first, last = numpy.argmax(use), len(use) - 1 - numpy.argmax(use[::-1])
    x, y = numpy.log(edges[first:last + 1]), numpy.log(-numpy.log(1 - F[first:last + 1]))
    shape = max(numpy.polyfit(x, y, 1)[0], 1.0)
    scale = (totals * centres).sum() / hours_in_year / gamma(1 + 1 / shape)
    print("%.9g %.9g" % (shape, scale))
    # scipy: the binned hours' likelihood under a Weibull, its maximum.
    lo = numpy.concatenate(([0.0], edges[:-1]))
    hi = edges.copy()
    hi[-1] = numpy.inf

    def minus_log_likelihood(p):
        k, a = numpy.exp(p)
        share = weibull_min.cdf(hi, k, scale=a) - weibull_min.cdf(lo, k, scale=a)
        return -(totals * numpy.log(numpy.maximum(share, 1e-300))).sum()

    best = minimize(minus_log_likelihood, numpy.log([shape, scale]), method="Nelder-Mead",
                    options={"xatol": 1e-10, "fatol": 1e-10, "maxiter": 4000})
    k, a = numpy.exp(best.x)
    print("%.9g %.9g" % (k, a))


if __name__ == "__main__":
    {"weibull": weibull, "directions": directions, "overall": overall}[sys.argv[1]](sys.argv[2])
