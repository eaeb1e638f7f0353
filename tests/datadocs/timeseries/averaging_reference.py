#!/usr/bin/env python3
"""Hourly means of a 10-minute series, the reference for the series reader's averaging.

Reads records "year month day hour minute speed direction", moves each by the shift in
minutes, keys it by its clock hour and prints per run of equal keys: the key, the mean
speed, the direction of the mean unit vector (degrees, 0 to 360) and that vector's length.
"""
import datetime
import sys

import numpy as np


def main():
    path, shift = sys.argv[1], int(sys.argv[2])
    keys, speeds, dirs = [], [], []
    with open(path) as f:
        for line in f:
            y, mo, d, h, mi, s, a = line.split()
            t = datetime.datetime(int(y), int(mo), int(d), int(h), int(mi))
            t += datetime.timedelta(minutes=shift)
            keys.append(t.year * 1000000 + t.month * 10000 + t.day * 100 + t.hour)
            speeds.append(float(s))
            dirs.append(float(a))
    keys = np.array(keys)
    speeds = np.array(speeds)
    rad = np.radians(np.array(dirs))
    starts = np.flatnonzero(np.r_[True, keys[1:] != keys[:-1]])
    ends = np.r_[starts[1:], len(keys)]
    for b, e in zip(starts, ends):
        s, c = np.mean(np.sin(rad[b:e])), np.mean(np.cos(rad[b:e]))
        print(keys[b], "%.6f" % np.mean(speeds[b:e]),
              "%.6f" % (np.degrees(np.arctan2(s, c)) % 360.0), "%.6f" % np.hypot(s, c))


if __name__ == "__main__":
    main()
