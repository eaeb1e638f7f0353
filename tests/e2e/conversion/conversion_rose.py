#!/usr/bin/env python3
"""The wind rose converted from a generic frequency table, against the table itself.

  conversion_rose.py ROSE.QVR TABLE.TXT GRAPH.png

The table's first line is its title; every further line a speed bin and one value per
direction sector. The rose's sector frequencies are the shares of the table's columns and
its sectors are 30 degrees wide from -15; in the designer's drawing of the rose, the
outermost ink along each sector's middle lies at a distance from the centre in proportion
to that sector's share. Exit status 1 with the reason otherwise.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
import pixels  # noqa: E402


def table_shares(path):
    with open(path) as f:
        rows = [line.split() for line in f.read().splitlines()[1:] if line.strip()]
    sums = [sum(float(r[1 + s]) for r in rows) for s in range(len(rows[0]) - 1)]
    total = sum(sums)
    return [v / total for v in sums]


def rose_values(path, key):
    with open(path, encoding="latin-1") as f:
        for line in f:
            if line.startswith(key + "="):
                return [float(v) for v in line.split("=", 1)[1].split()]
    return []


def coloured(rgb):
    return max(rgb) - min(rgb) > 60


def main(argv):
    rose, table, graph = argv[1:4]
    shares = table_shares(table)
    frequency = rose_values(rose, "Frequency")
    start = rose_values(rose, "SectorStart")
    if len(frequency) != len(shares) or len(start) != len(shares):
        print("the rose has %d sectors, the table %d" % (len(frequency), len(shares)))
        return 1
    for s, (f, share) in enumerate(zip(frequency, shares)):
        if abs(f - 100 * share) > 0.0015 or abs(start[s] - (-15 + 30 * s)) > 1e-3:
            print("sector %d: frequency %.3f from %.3f, the table's share %.5f" %
                  (s, f, start[s], 100 * share))
            return 1
    pic = pixels.Picture(graph)
    pic.at(0, 0)
    width, height = len(pic._rows[0]) // pic._channels, len(pic._rows)
    ink = [[coloured(pic.at(x, y)) for x in range(width)] for y in range(height)]
    # Every sector's outline runs through the centre: where the ink is densest.
    best, centre = -1, None
    for y in range(3, height - 3):
        for x in range(3, width - 3):
            if not ink[y][x]:
                continue
            n = sum(ink[y + j][x + i] for j in range(-3, 4) for i in range(-3, 4))
            if n > best:
                best, centre = n, (x, y)
    cx, cy = centre
    reach = []
    for s in range(len(shares)):
        angle = math.radians(30 * s)
        far = 0
        for r in range(1, min(width, height) // 2 - 60):
            x = int(round(cx + r * math.sin(angle)))
            y = int(round(cy - r * math.cos(angle)))
            if any(ink[y + j][x + i] for j in (-1, 0, 1) for i in (-1, 0, 1)):
                far = r
        reach.append(far)
    top = max(shares)
    for s, (far, share) in enumerate(zip(reach, shares)):
        if abs(far / max(reach) - share / top) > 0.04:
            print("sector %d reaches %d pixels of %d, its share %.4f of %.4f" %
                  (s, far, max(reach), share, top))
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
