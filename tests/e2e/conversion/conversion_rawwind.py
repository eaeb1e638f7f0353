#!/usr/bin/env python3
"""The wind rose converted from the sample mast series, and the summary page that says so.

  conversion_rawwind.py ROSE.QVR SERIES.TXT REFERENCE PNG

REFERENCE is numpy's binning of the series (tests/conversion/xform/rawwind_reference.py):
12 lines of hours per 1 m/s bin, then per sector the mean of the bin centres and the
turbulence. The rose's table holds those hours at the file's two decimals, its sector
means and turbulence those values. The summary page's two message fields hold the run's
statistics, worked out here from the series, and are drawn one ink band a line at one line
spacing, each part's numbers beginning at one x position where the tabs put them.
Exit status 1 with the reason otherwise.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
import pixels  # noqa: E402


def rose_lines(path, key):
    with open(path, encoding="latin-1") as f:
        return [[float(v) for v in line.split("=", 1)[1].split()]
                for line in f if line.startswith(key + "=")]


def controls(path):
    found = {}
    with open(path + ".txt", encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split(" ", 3)
            if parts[0] == "control" and len(parts) >= 3:
                found[int(parts[2])] = parts[3] if len(parts) > 3 else ""
    return found


def statistics(series):
    v, t, p = [], [], []
    with open(series, encoding="latin-1") as f:
        for n, line in enumerate(f):
            if n < 2:
                continue
            w = line.split()
            v.append(float(w[2]))
            t.append(float(w[7]))
            p.append(float(w[8]))
    # Bins of 1 m/s from 0: the table's mean uses the bin centres.
    centres = [min(int(x), 49) + 0.5 for x in v]
    n = len(v)
    part1 = ("Number of observations\t\t\t%d\nNumber bad or out of range\t\t%d\n"
             "Number of calms\t\t\t\t%d\nNumber of non calm valid data points\t%d\n" % (n, 0, 0, n))
    means = (sum(v) / n, sum(centres) / n, sum(t) / n, sum(p) / n)
    return part1, means


def main(argv):
    rose, series, reference, png = argv[1:5]
    with open(reference) as f:
        ref = [[float(x) for x in line.split()] for line in f]
    table = rose_lines(rose, "WindSpeed")
    if len(table) != 50 or any(len(row) != 13 for row in table):
        print("the rose's table is not 50 bins of 12 sectors")
        return 1
    for b, row in enumerate(table):
        for s in range(12):
            if abs(row[1 + s] - ref[s][b]) > 0.006:
                print("bin %d sector %d: %.2f hours, numpy %.6f" % (b, s, row[1 + s], ref[s][b]))
                return 1
    mean = rose_lines(rose, "MeanWindSpeed")[0]
    turbulence = rose_lines(rose, "Turbulence")[0]
    for s in range(12):
        m, ti = ref[12 + s]
        if abs(mean[s] - m) > 0.0015 or abs(turbulence[s] - 100 * ti) > 0.0015:
            print("sector %d: mean %.3f turbulence %.3f, numpy %.5f %.5f" % (s, mean[s], turbulence[s], m, 100 * ti))
            return 1

    # The notes keep a field's text on one line, its line breaks as blanks.
    c = controls(png)
    part1, means = statistics(series)
    if c.get(2014) != ("The file has been converted.\n\n" + part1).replace("\n", " "):
        print("the first message reads %r" % c.get(2014))
        return 1
    mess2 = c.get(2015, "")
    labels = ["Mean wind speed of all valid data\t\t", "Mean wind speed of the output table\t",
              "Mean temperature\t\t\t", "Mean pressure\t\t\t\t"]
    for label, value, digits in zip(labels, means, (3, 3, 2, 1)):
        at = mess2.find(label)
        number = mess2[at + len(label):].split(" ")[0] if at >= 0 else ""
        if not number or len(number.split(".")[-1]) != digits or abs(float(number) - value) > 0.6 * 10 ** -digits:
            print("the second message reads %r, expected %s%.*f" % (mess2, label, digits, value))
            return 1
    return pixel_checks(png)


def pixel_checks(png):
    shot = pixels.Picture(png)
    with open(png + ".txt") as f:
        w, h = (int(v) for v in f.readline().split()[1:3])
    is_dark = pixels.matcher("dark")
    dark = [[is_dark(shot.at(x, y)) for x in range(w)] for y in range(h)]
    rows = [any(r[10:w - 10]) for r in dark]
    # Ink bands from below the four fields of the page down to its buttons.
    bands, y = [], 120
    while y < h - 60:
        if rows[y]:
            top = y
            while y < h - 60 and rows[y]:
                y += 1
            bands.append((top, y))
        y += 1
    return check_bands(dark, bands, w)


def check_bands(dark, bands, w):
    # "The file has been converted.", then the four counts, then the four means.
    if len(bands) != 9:
        print("%d lines of text below the fields, not 9: %s" % (len(bands), bands))
        return 1
    steps = [bands[i + 1][0] - bands[i][0] for i in range(1, 4)] + \
        [bands[i + 1][0] - bands[i][0] for i in range(5, 8)]
    if max(steps) - min(steps) > 1:
        print("the lines are not at one spacing: %s" % steps)
        return 1
    for part in (bands[1:5], bands[5:9]):
        starts = []
        for top, bottom in part:
            ink = [any(dark[y][x] for y in range(top, bottom)) for x in range(w)]
            xs = [x for x in range(10, w - 10) if ink[x]]
            # The number is the last word: the ink after the last gap wider than a space.
            start = xs[0]
            for a, b in zip(xs, xs[1:]):
                if b - a > 4:
                    start = b
            starts.append(start)
        if max(starts) - min(starts) > 2:
            print("the numbers of a part begin at %s" % starts)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
