#!/usr/bin/env python3
"""Checks the energy yield graph by turbine as saved: one blue bar per turbine, standing on
one foot, its height the turbine's net yield of the exported listing against turbine on the
bars' common scale (within 2 pixels), and the red line's vertex above each bar at the
turbine's base yield on that scale (within 3 pixels).

  yield_graph.py PNG WYX TURBINES
"""
import collections
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from pixels import Picture  # noqa: E402


def turbine_rows(path):
    """(identifier, base, net) of each turbine row of the listing against turbine."""
    rows = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            words = line.split()
            if len(words) != 5 or not words[0].isdigit():
                continue
            try:
                rows.append((int(words[0]), float(words[1]), float(words[4])))
            except ValueError:
                pass
    return rows


def blue(c):
    return c[2] > 200 and c[0] < 90 and c[1] < 90


def red(c):
    return c[0] > 200 and c[1] < 90 and c[2] < 90


def main(png, wyx, turbines):
    rows = turbine_rows(wyx)
    if len(rows) != turbines:
        print("the listing holds %d turbine rows, not %d" % (len(rows), turbines))
        return 1
    pic = Picture(png)
    pic.at(0, 0)
    w, h = pic.width, pic.height
    # Runs of blue down each column: (top, bottom).
    columns = {}
    for x in range(w):
        ys = [y for y in range(h) if blue(pic.at(x, y))]
        if len(ys) > 3:
            columns[x] = (min(ys), max(ys))
    if not columns:
        print("no blue in the picture")
        return 1
    foot = collections.Counter(b for _, b in columns.values()).most_common(1)[0][0]
    bars, run = [], []
    for x in range(w + 1):
        if x in columns and abs(columns[x][1] - foot) <= 1:
            run.append(x)
        elif run:
            bars.append(run)
            run = []
    # The bars' middles, heights from their foot.
    bars = [(b[len(b) // 2], foot - min(columns[x][0] for x in b[1:-1] or b)) for b in bars if len(b) > 2]
    if len(bars) != turbines:
        print("%d blue bars on one foot for %d turbines" % (len(bars), turbines))
        return 1
    nets = [r[2] for r in rows]
    top = max(range(turbines), key=lambda i: nets[i])
    scale = bars[top][1] / nets[top]
    bad = 0
    for (x, height), (ident, base, net) in zip(bars, rows):
        if abs(height - net * scale) > 2:
            print("turbine %d: bar of %d pixels, its net yield %.4f GWh maps to %.1f" % (ident, height, net, net * scale))
            bad += 1
        y = foot - base * scale
        near = [yy for yy in range(int(y) - 3, int(y) + 5) if 0 <= yy < h and
                any(red(pic.at(xx, yy)) for xx in range(x - 1, x + 2))]
        if not near:
            print("turbine %d: no red at its base yield %.4f GWh (row %.1f)" % (ident, base, y))
            bad += 1
    print("%d bars on a scale of %.2f pixels per GWh" % (len(bars), scale))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], int(sys.argv[3])))
