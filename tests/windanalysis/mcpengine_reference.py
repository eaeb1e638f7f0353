#!/usr/bin/python3
"""The long-term prediction done with numpy on the engine's input files.

mcpengine_reference.py FOLDER SECTORS START HOURS BINS MINIMUM WIDTH OUT
Files SITE.TXT, MET.TXT, HIST.TXT of lines "year month day hour speed direction", or with
the minute after the hour (the records of a clock hour are then averaged, directions as
vectors). Writes "G sector gradient intercept", "C bin sector hours" and "M longterm" to OUT.
"""
import sys

import numpy as np


def read(path):
    rows = {}
    sums = {}
    with open(path) as f:
        for line in f:
            p = line.split()
            if len(p) == 6:
                rows[tuple(int(v) for v in p[:4])] = (np.float32(p[4]), np.float32(p[5]))
            elif len(p) == 7:
                key = tuple(int(v) for v in p[:4])
                v, a = float(p[5]), np.radians(float(p[6]))
                s = sums.setdefault(key, [0.0, 0.0, 0.0, 0])
                s[0] += v
                s[1] += np.sin(a)
                s[2] += np.cos(a)
                s[3] += 1
    for key, (v, sa, ca, n) in sums.items():
        rows[key] = (np.float32(v / n), np.float32(np.degrees(np.arctan2(sa, ca)) % 360.0))
    return rows


def sector(direction, n, start, width):
    return int(np.floor((direction - start) / width)) % n


def main():
    folder, n, start = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    hours, bins, vmin, width = int(sys.argv[4]), int(sys.argv[5]), float(sys.argv[6]), float(sys.argv[7])
    sw = 360.0 / n
    site, met = read(folder + "/SITE.TXT"), read(folder + "/MET.TXT")
    xs, ys = [[] for _ in range(n)], [[] for _ in range(n)]
    for key in sorted(set(site) & set(met)):
        s = sector(float(met[key][1]), n, start, sw)
        xs[s].append(float(met[key][0]))
        ys[s].append(float(site[key][0]))
    fits = []
    out = []
    for s in range(n):
        g, c = np.polyfit(np.array(xs[s]), np.array(ys[s]), 1)
        fits.append((g, c))
        out.append("G %d %.17g %.17g" % (s, g, c))
    history = list(read(folder + "/HIST.TXT").values())
    counts = np.zeros((bins, n))
    for v, a in history:
        s = sector(float(a), n, start, sw)
        p = max(fits[s][0] * float(v) + fits[s][1], 0.0)
        for b in range(bins):
            if p < (b + 1) * width + vmin:
                counts[b][s] += 1
                break
    table = counts * hours / len(history)
    centres = (np.arange(bins) + 0.5) * width + vmin
    out += ["C %d %d %.17g" % (b, s, table[b][s]) for b in range(bins) for s in range(n)]
    out.append("M %.17g" % (float((table.sum(axis=1) * centres).sum()) / hours))
    with open(sys.argv[8], "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
