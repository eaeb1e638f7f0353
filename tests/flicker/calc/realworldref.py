#!/usr/bin/python3
"""Brute-force real-world hours of shadow: every shadow minute weighted by the factor of
its clock hour, from the hourly series, in numpy.

  realworldref.py SERIES HEADERS CSPEED CDIR CSUN HUB REF EXP VMIN VMAX MAXANGLE UE UN
  stdin: the shadow periods of one window and turbine, "day start end cover" (local
  standard hours, day index from 1), as sunref.py shadow prints them.
  Prints four sums of hours: everything on, then wind speed alone, wind angle alone and
  sun visibility alone.
"""
import math
import sys

import numpy as np


def main():
    a = sys.argv[1:]
    series, headers = a[0], int(a[1])
    cs, cd, cu = int(a[2]), int(a[3]), int(a[4])
    hub, ref, exponent, vmin, vmax, maxangle, ue, un = (float(x) for x in a[5:13])
    # The speed at hub height from the reference height: the power-law profile.
    k = (hub / ref) ** exponent
    rows = np.loadtxt(series, skiprows=headers, usecols=(cs - 1, cd - 1, cu - 1),
                      dtype=float, encoding="latin-1")
    speed, direction, sun = rows[:, 0], rows[:, 1], rows[:, 2]
    hours = len(speed)
    # The turbine runs when the hub-height speed is in the operating range.
    running = ((k * speed >= vmin) & (k * speed <= vmax)).astype(float)
    # The rotor disc as seen from the window: the wind's axis against the line of sight,
    # no less than the cosine of the largest angle.
    theta = np.radians(np.where(direction > 180.0, direction - 180.0, direction))
    orient = np.maximum(np.abs(np.sin(theta) * ue + np.cos(theta) * un),
                        math.cos(math.radians(maxangle)))
    share = sun / 100.0
    factors = [running * orient * share, running, orient, share]

    minutes = []
    for line in sys.stdin:
        day, start, end, _ = line.split()
        day, start, end = int(day), float(start), float(end)
        # One sample a minute (the last one its remaining part), at the minute's middle.
        n = int(math.floor((end - start) * 60.0))
        t = start + (np.arange(n) + 0.5) / 60.0
        w = np.full(n, 1.0 / 60.0)
        rest = (end - start) - n / 60.0
        if rest > 0:
            t = np.append(t, end - rest / 2.0)
            w = np.append(w, rest)
        slot = ((day - 1) * 24 + np.floor(t).astype(int)) % hours
        minutes.append((slot, w))
    for f in factors:
        print("%.6f" % sum(float(np.sum(f[s] * w)) for s, w in minutes))


if __name__ == "__main__":
    main()
