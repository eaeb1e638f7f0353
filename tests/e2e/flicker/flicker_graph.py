#!/usr/bin/env python3
"""Checks the shadow graph as saved against the shutdown list of the same results: the
plot is found from its grid lines (0 to the year's last day in whole-day divisions, five of
73 days for 365, six of 61 for 366; 0 to 24 hours in six);
every pixel of the bands' colour lies on a listed period (within 2 days and a quarter of an
hour), and every listed day has ink at its hours. Sunrise and sunset are off.

  flicker_graph.py PNG SHUTDOWN.WKX [YEAR]
"""
import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from pixels import Picture  # noqa: E402


def periods(path, year):
    """(day of the year, begin hour, end hour) of each "DDMM;HHMM;HHMM" line."""
    out = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            p = line.strip().split(";")
            if len(p) != 3 or not all(len(w) == 4 and w.isdigit() for w in p):
                continue
            day = datetime.date(year, int(p[0][2:]), int(p[0][:2])).timetuple().tm_yday
            hours = [int(w[:2]) + int(w[2:]) / 60.0 for w in p[1:]]
            out.append((day, hours[0], hours[1]))
    return out


def band(c):
    return c[2] > c[0] + 60 and c[2] > c[1] + 60


def grid(c):
    return abs(c[0] - c[1]) < 6 and abs(c[1] - c[2]) < 6 and 190 <= c[0] <= 245


def lines(counts, least):
    """Positions whose count reaches least, runs of neighbours taken once."""
    found = []
    for i, n in enumerate(counts):
        if n >= least and (not found or i > found[-1] + 1):
            found.append(i)
    return found


def divisions(found, n):
    """The widest set of n + 1 equally spaced lines among those found: the plot's grid."""
    best = None
    for i in range(len(found)):
        for j in range(len(found) - 1, i, -1):
            step = (found[j] - found[i]) / float(n)
            if step < 20 or (best and found[j] - found[i] <= best[1] - best[0]):
                continue
            if all(any(abs(f - (found[i] + k * step)) <= 1.5 for f in found) for k in range(n + 1)):
                best = (found[i], found[j])
    return best


def main(argv):
    pic = Picture(argv[1])
    year = int(argv[3]) if len(argv) > 3 else 2025
    listed = periods(argv[2], year)
    # The suite's calendar: a year divisible by 4 is a leap year.
    days = 366 if year % 4 == 0 else 365
    if not listed:
        print("no periods in %s" % argv[2])
        return 1
    pic.at(0, 0)
    width, height = pic.width, pic.height
    cols = [sum(grid(pic.at(x, y)) for y in range(height)) for x in range(width)]
    verticals = lines(cols, height // 3)
    rows = [sum(grid(pic.at(x, y)) for x in range(width)) for y in range(height)]
    horizontals = lines(rows, width // 3)
    across, down = divisions(verticals, 6 if days == 366 else 5), divisions(horizontals, 6)
    if not across or not down:
        print("no plot grid found: columns %s, rows %s" % (verticals, horizontals))
        return 1
    x0, x1 = across
    ytop, y0 = down
    day = lambda x: (x - x0) * float(days) / (x1 - x0)
    hour = lambda y: (y0 - y) * 24.0 / (y0 - ytop)
    ink, stray = 0, []
    seen = set()
    for y in range(ytop + 2, y0 - 1):
        for x in range(x0 + 2, x1 - 1):
            if not band(pic.at(x, y)):
                continue
            ink += 1
            d, h = day(x), hour(y)
            near = [p for p in listed if abs(p[0] - d) <= 2.0 and p[1] - 0.25 <= h <= p[2] + 0.25]
            if not near:
                stray.append("day %.1f at %.2f h" % (d, h))
            for p in near:
                seen.add(p[0])
    if stray:
        print("%d of %d pixels lie on no listed period: %s" % (len(stray), ink, ", ".join(stray[:10])))
        return 1
    missing = sorted({p[0] for p in listed} - seen)
    if missing:
        print("no ink at the listed days %s" % missing)
        return 1
    print("graph: %d pixels of the bands over %d listed periods" % (ink, len(listed)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
