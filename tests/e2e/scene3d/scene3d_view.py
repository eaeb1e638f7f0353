#!/usr/bin/env python3
"""Checks the 3D view of a run as saved: the view spans the window between the bars; the
rows above the horizon (from the home viewpoint's pitch and the projection of its included
angle) hold the sky, between the run's horizon and overhead colours within 3/255, and the
rows well below it the terrain's green.

  scene3d_view.py PNG HORIZON OVERHEAD PITCH INCANGLE [CONTROLFILE]

Colours are the run's rrggbbaa. With the program's control description file, the pan panel
at the bottom centre of the view is left out of the terrain rows, and the centre of each of
its buttons shows the panel picture's colour there within 3/255, and its name light along
its bottom edge.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from pixels import Picture  # noqa: E402


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def sky_test(horizon, overhead):
    """Whether a colour lies between the run's sky colours, within 3/255."""
    lo = [min(a, b) - 3 for a, b in zip(horizon, overhead)]
    hi = [max(a, b) + 3 for a, b in zip(horizon, overhead)]
    return lambda c: all(l <= v <= h for v, l, h in zip(c, lo, hi))


def terrain(c):
    return c[1] > c[0] + 20 and c[1] > c[2] + 20


def view_bounds(pic, sky):
    """(left, top, right, bottom) of the view: sky at its top, terrain at its bottom."""
    width, height = pic.notes["window"][:2]
    mid = width // 2
    top = next((y for y in range(20, height // 2) if sky(pic.at(mid, y))), None)
    bottom = next((y for y in range(height - 20, height // 2, -1) if terrain(pic.at(mid, y))), None)
    if top is None or bottom is None:
        return None
    left = next(x for x in range(0, mid) if sky(pic.at(x, top + 2)))
    right = next(x for x in range(width - 1, mid, -1) if sky(pic.at(x, top + 2)))
    return left, top, right, bottom


def pan_panel(control):
    """(picture path, picture width, height, buttons as (name, x, y, w, h)) of the pan panel."""
    rows = [line.split() for line in open(control, encoding="latin-1").read().splitlines()]
    i = 2
    for _ in range(int(rows[1][1])):
        name, picture = rows[i][1], rows[i + 1][1]
        pw, ph, nreg = int(rows[i + 2][1]), int(rows[i + 3][1]), int(rows[i + 4][1])
        i += 5 + nreg
        nbut = int(rows[i][1])
        buttons = [(r[0], *(int(v) for v in r[6:10])) for r in rows[i + 1:i + 1 + nbut]]
        i += 1 + nbut
        if name == "HUDControlPan":
            return os.path.join(os.path.dirname(control), picture), pw, ph, buttons
    return None


def panel_scale(ph):
    """The panel picture's scale on screen: 128 pixels high."""
    return (int(128 + 0.5) + 0.5) / ph


def panel_buttons(pic, panel, mid, bottom):
    """Each pan-panel button's centre as drawn with its view's middle column and bottom row:
    (name, x, y, the panel picture's colour there, the pixel's)."""
    picture, pw, ph, buttons = panel
    scale = panel_scale(ph)
    art = Picture(picture)
    for name, bx, by, bw, bh in buttons:
        cx, cy = bx + bw // 2, by + bh // 2
        x = int(mid + (cx - pw // 2) * scale)
        y = int(bottom + 1 - (cy + 0.5) * scale)
        yield name, x, y, art.at(cx, ph - 1 - cy)[:3], pic.at(x, y)


def main(path, horizon, overhead, pitch, included, control=None):
    pic = Picture(path)
    width = pic.notes["window"][0]
    sky = sky_test(horizon, overhead)
    bounds = view_bounds(pic, sky)
    if bounds is None:
        print("no sky at the top or no terrain at the bottom of the view", file=sys.stderr)
        return 1
    left, top, right, bottom = bounds
    w, h = right - left + 1, bottom - top + 1
    if w < width - 8:
        print("the view is", w, "pixels wide in a window of", width, file=sys.stderr)
        return 1
    panel = pan_panel(control) if control else None
    inside = lambda x, y: False  # noqa: E731
    if panel:
        picture, pw, ph, buttons = panel
        scale = panel_scale(ph)
        mid = left + w // 2
        inside = lambda x, y: (mid - pw // 2 * scale - 2 <= x <= mid + (pw - pw // 2) * scale + 2  # noqa: E731
                               and y >= bottom - ph * scale - 2)
        for (name, x, y, want, got), (_, bx, by, bw, bh) in zip(panel_buttons(pic, panel, mid, bottom), buttons):
            if any(abs(a - b) > 3 for a, b in zip(want, got)):
                print("panel button", name, "at", x, y, "shows", got, "not", want, file=sys.stderr)
                return 1
            # The button's name is written light along its bottom edge, over a dark face.
            strip = [min(pic.at(int(mid + (px - pw // 2) * scale), int(bottom + 1 - (py + 0.5) * scale))[:3])
                     for py in range(by + 3, by + 17) for px in range(bx + 2, bx + bw - 2)]
            if max(strip) < sorted(strip)[len(strip) // 2] + 40:  # the ink against the face
                print("panel button", name, "shows no name along its bottom edge", file=sys.stderr)
                return 1
    fovy = 2 * math.atan(math.tan(math.radians(included) / 2) / (w / h))
    row = top + h / 2 - math.tan(math.radians(pitch)) / math.tan(fovy / 2) * h / 2
    # The hills in the distance rise above the eye's horizon: the sky is checked down to
    # a fifth of the view above it, the terrain from an eighth below it.
    bad = [(x, y, pic.at(x, y)) for y in range(top + 2, int(row - h / 5), 5)
           for x in range(left + 2, right - 1, 9) if not sky(pic.at(x, y))]
    if bad:
        print("not sky above the horizon row", round(row), ":", bad[:5], file=sys.stderr)
        return 1
    bad = [(x, y, pic.at(x, y)) for y in range(int(row + h / 8), bottom - 1, 5)
           for x in range(left + 2, right - 1, 9) if not inside(x, y) and not terrain(pic.at(x, y))]
    if bad:
        print("not terrain below the horizon row", round(row), ":", bad[:5], file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], rgb(sys.argv[2]), rgb(sys.argv[3]), float(sys.argv[4]),
                  float(sys.argv[5]), sys.argv[6] if len(sys.argv) > 6 else None))
