#!/usr/bin/env python3
"""Checks the sample's forest in a 3D view saved from a home viewpoint turned towards it.
The forest's outline, lifted to half its least tree height above the ground (the height grid
with the terrain run's curvature correction), is projected through the home camera; inside
that projected outline most pixels are tree pixels (green, darker than the lit terrain, not
sky), and in the same rows beside it, beyond 5 pixels of its projected extent, hardly any (1 in 100).

  scene3d_forest.py PNG RUN(.qv3) TERRAINRUN(.tdb) HEIGHTS(.GTH) FOREST(.qof)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from pixels import Picture  # noqa: E402
from samplefiles import key_value, lines  # noqa: E402
from scene3d_turbines import HomeCamera  # noqa: E402


def forest(path):
    """The first forest's outline and least tree height."""
    points, least = [], None
    for line in lines(path):
        key, v = key_value(line)
        if key == "Point":
            points.append(tuple(float(x) for x in v.split()[:2]))
        elif key == "HeightMin" and least is None:
            least = float(v)
        elif key == "[ENDNODE]" or line.startswith("[ENDNODE]"):
            if points:
                break
    return points, least


def inside(x, y, poly):
    hit = False
    for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def main(png, run, tdb, heights, qof):
    pic = Picture(png)
    cam = HomeCamera(pic, run, tdb, heights)
    if cam.bounds is None:
        print("no view of sky over terrain in the window", file=sys.stderr)
        return 1
    outline, least = forest(qof)
    if len(outline) < 3 or least is None:
        print("the forest file holds no outline", file=sys.stderr)
        return 1
    poly = []
    for e, n in outline:
        p = [e - cam.west, n - cam.south, cam.ground(e, n) + least / 2]
        x, y, ez = cam.project(p)
        if ez >= 0:
            print("the forest is behind the eye", file=sys.stderr)
            return 1
        poly.append((x, y))

    def tree(c):
        return c[1] > c[0] + 8 and c[1] > c[2] + 5 and c[1] < 115 and not cam.sky(c)

    xs, ys = [p[0] for p in poly], [p[1] for p in poly]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    left, top, right, bottom = cam.bounds
    within = [(x, y) for x in range(max(x0, left), min(x1, right) + 1)
              for y in range(max(y0, top), min(y1, bottom) + 1) if inside(x, y, poly)]
    trees_in = sum(tree(pic.at(x, y)) for x, y in within)
    beside = [(x, y) for y in range(y0, y1 + 1)
              for x in list(range(x0 - 70, x0 - 5)) + list(range(x1 + 6, x1 + 71))
              if left <= x <= right and top <= y <= bottom]
    trees_out = sum(tree(pic.at(x, y)) for x, y in beside)
    print("forest outline at pixels %s: %d of %d tree pixels inside, %d of %d beside"
          % (poly, trees_in, len(within), trees_out, len(beside)))
    if len(within) < 20 or trees_in < 0.6 * len(within):
        print("the forest is not drawn inside its projected outline", file=sys.stderr)
        return 1
    if trees_out > 0.01 * max(1, len(beside)):
        print("trees drawn beside the forest's projected outline", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:6]))
