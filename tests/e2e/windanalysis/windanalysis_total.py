#!/usr/bin/env python3
"""Checks the wind analysis graph "Frequency table total for all sectors" as saved: blue
bars of the long-term rose's hours per speed bin (summed over its sectors) under the green
line of the Weibull hours fitted to them with the rose's overall scale and shape.

The overall shape and scale are worked out here with numpy as the rose document derives
them from a frequency table: each cell rounded to hundredths, the bin totals' cumulative
frequency F at each bin's upper edge (bin centres: edges halfway between them, the last
half a bin beyond), a least-squares line of ln(ln(1/(1 - F))) on ln(edge) over the edges
at or above the censor speed with 1e-6 < F <= 0.999 (shape = its slope, at least 1), and
scale = mean / gamma(1 + 1/shape) with the mean = sum of hours x speed / hours in year.
scipy's gamma stands in for the suite's polynomial (within 5e-5). The line's vertex above
each bar must lie within 3 pixels of those fitted hours on the bars' scale (a line along
the axis, as a scale of 0 gives, misses them by the whole chart).

  windanalysis_total.py PNG QVR
"""
import os
import sys

import numpy
from scipy.special import gamma

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from pixels import Picture  # noqa: E402


def rose_table(path):
    speeds, rows, hours_in_year, censor = [], [], None, 4.0
    with open(path, encoding="latin-1") as f:
        for line in f:
            key, _, value = line.partition("=")
            key = key.strip()
            if key == "HoursInYear":
                hours_in_year = float(value)
            elif key == "CensorSpeed":
                censor = float(value)
            elif key == "WindSpeed":
                values = [float(v) for v in value.split()]
                speeds.append(values[0])
                rows.append(values[1:])
    return numpy.array(speeds), numpy.array(rows), hours_in_year, censor


def overall_weibull(speeds, rows, hours_in_year, censor):
    totals = numpy.floor(rows * 100 + 0.5).sum(axis=1) / 100
    edges = numpy.empty(len(speeds))
    edges[:-1] = (speeds[:-1] + speeds[1:]) / 2
    edges[-1] = 1.5 * speeds[-1] - 0.5 * speeds[-2]
    F = numpy.cumsum(totals) / totals.sum()
    use = (F > 1e-6) & (F <= 0.999) & (edges >= max(censor, 0.01))
    first, last = numpy.argmax(use), len(use) - 1 - numpy.argmax(use[::-1])
    span = slice(first, last + 1)
    slope, _ = numpy.polyfit(numpy.log(edges[span]), numpy.log(-numpy.log(1 - F[span])), 1)
    shape = max(slope, 1.0)
    mean = (totals * speeds).sum() / hours_in_year
    return mean / gamma(1 + 1 / shape), shape, totals


def fitted_hours(centres, hours, scale, shape):
    hi = numpy.empty(len(centres))
    hi[:-1] = (centres[:-1] + centres[1:]) / 2
    hi[-1] = centres[-1] + (centres[-1] - centres[-2]) / 2
    lo = numpy.concatenate(([0.0], hi[:-1]))
    power = (hi / scale) ** shape
    fit = hours.sum() * (numpy.exp(-(lo / scale) ** shape) - numpy.exp(-power))
    fit[power >= 80] = 0
    return fit


def blue(c):
    return abs(c[0] - 32) < 30 and abs(c[1] - 159) < 30 and abs(c[2] - 223) < 30


def green(c):
    return abs(c[0] - 153) < 40 and abs(c[1] - 202) < 40 and abs(c[2] - 83) < 40


def main(png, qvr):
    speeds, rows, hours_in_year, censor = rose_table(qvr)
    if len(speeds) < 3 or not hours_in_year:
        print("the rose holds no frequency table")
        return 1
    scale, shape, _ = overall_weibull(speeds, rows, hours_in_year, censor)
    hours = rows.sum(axis=1)
    fit = fitted_hours(speeds, hours, scale, shape)
    print("overall Weibull scale %.3f, shape %.3f from the rose's table" % (scale, shape))
    pic = Picture(png)
    pic.at(0, 0)
    w, h = pic.width, pic.height
    # Bars: runs of blue columns standing on one foot.
    tops = {}
    for x in range(w):
        ys = [y for y in range(h) if blue(pic.at(x, y))]
        if len(ys) > 3:
            tops[x] = (min(ys), max(ys))
    if not tops:
        print("no bars in the picture")
        return 1
    foot = max(b for _, b in tops.values())
    bars, run = [], []
    for x in range(w + 1):
        if x in tops and tops[x][1] >= foot - 1:
            run.append(x)
        elif run:
            bars.append(((run[0] + run[-1]) / 2, min(tops[c][0] for c in run)))
            run = []
    tall = [i for i in range(len(bars)) if foot - bars[i][1] > 10]
    if len(bars) > len(hours) or not tall:
        print("%d bars for %d bins" % (len(bars), len(hours)))
        return 1
    peak = int(numpy.argmax(hours))
    per_hour = (foot - bars[peak][1]) / hours[peak]
    worst = 0.0
    for i, (x, _) in enumerate(bars):
        want = foot - fit[i] * per_hour
        ys = [y for y in range(h) if green(pic.at(int(round(x)), y))]
        if not ys:
            print("no fit line above bar %d (%.2f m/s)" % (i + 1, speeds[i]))
            return 1
        got = min(ys, key=lambda y: abs(y - want))
        worst = max(worst, abs(got - want))
        if abs(got - want) > 3:
            print("the fit line above %.2f m/s is at y %d, the fitted %.1f hours at %.1f"
                  % (speeds[i], got, fit[i], want))
            return 1
    print("%d bars; the fit line within %.1f pixels of the fitted hours" % (len(bars), worst))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
