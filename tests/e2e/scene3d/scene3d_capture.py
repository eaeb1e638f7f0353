#!/usr/bin/env python3
"""Checks a screen capture of the 3D view against the window saved after it: the capture is
the view's size and lies in the window where its pixels match best; outside the control
panel's rectangle and the rotors' projected discs (the rotors turn between the two) every
pixel equals the window's within 2/255; inside the panel's rectangle the capture shows the
terrain under the panel, which the window shows again.

  scene3d_capture.py CAPTURE WINDOW RUN TERRAINRUN LAYOUT TURBINE HEIGHTS CONTROLFILE
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from pixels import Picture  # noqa: E402
from samplefiles import locations, value  # noqa: E402
from scene3d_turbines import HomeCamera  # noqa: E402
from scene3d_view import pan_panel, terrain  # noqa: E402


def size(pic):
    pic.at(0, 0)
    return pic.width, pic.height


def best_offset(cap, grab):
    """The capture's place in the window: the offset with the least difference on a grid."""
    cw, ch = size(cap)
    gw, gh = size(grab)
    samples = [(x, y) for y in range(2, ch - 2, 23) for x in range(2, cw - 2, 19)]
    want = [cap.at(x, y) for x, y in samples]
    best = None
    for oy in range(0, gh - ch + 1):
        for ox in range(0, gw - cw + 1):
            d = 0
            for (x, y), c in zip(samples, want):
                g = grab.at(ox + x, oy + y)
                d += abs(g[0] - c[0]) + abs(g[1] - c[1]) + abs(g[2] - c[2])
                if best is not None and d >= best[0]:
                    break
            if best is None or d < best[0]:
                best = (d, ox, oy)
    # The sky's rows are alike across: the place is settled on every second pixel nearby.
    dense = [(x, y) for y in range(0, ch, 2) for x in range(0, cw, 2)]
    want = [cap.at(x, y) for x, y in dense]
    scores = []
    for oy in range(max(0, best[2] - 2), min(gh - ch, best[2] + 2) + 1):
        for ox in range(max(0, best[1] - 2), min(gw - cw, best[1] + 2) + 1):
            d = sum(max(abs(a - b) for a, b in zip(grab.at(ox + x, oy + y), c)) > 2
                    for (x, y), c in zip(dense, want))
            scores.append((d, ox, oy))
    _, ox, oy = min(scores)
    return ox, oy


def main(capture, window, run, tdb, layout, turbine, heights, control):
    cap, grab = Picture(capture), Picture(window)
    cw, ch = size(cap)
    gw, gh = size(grab)
    if cw > gw or ch > gh or cw < gw - 40:
        print("the capture is", cw, "x", ch, "in a window of", gw, "x", gh, file=sys.stderr)
        return 1
    ox, oy = best_offset(cap, grab)

    # The camera of the view at that place.
    cam = HomeCamera(grab, run, tdb, heights)
    cam.left, cam.top, cam.w, cam.h = ox, oy, cw, ch
    cam.aspect = cw / ch
    fovy = 2 * math.atan(math.tan(math.radians(float(value(run, "HOMEVIEWPOINT", "IncAngle"))) / 2) / cam.aspect)
    cam.g = 1 / math.tan(fovy / 2)
    hub = float(value(turbine, "TURBINE", "HubHeight"))
    radius = float(value(turbine, "TURBINE", "Diameter")) / 2
    discs = []
    for te, tn, _ in locations(layout, "TURBINES"):
        hx, hy, hz = cam.project([te - cam.west, tn - cam.south, cam.ground(te, tn) + hub])
        if hz < 0:
            discs.append((hx - ox, hy - oy, radius * cam.g / -hz * ch / 2 + 3))

    picture, pw, ph, _ = pan_panel(control)
    scale = (int(128 + 0.5) + 0.5) / ph
    mid = cw // 2

    def in_panel(x, y):
        # Three pixels round the panel for its smoothed edges.
        return mid - pw // 2 * scale - 3 <= x <= mid + (pw - pw // 2) * scale + 3 and y >= ch - 1 - ph * scale - 3

    def in_disc(x, y):
        return any((x - hx) ** 2 + (y - hy) ** 2 <= rr * rr for hx, hy, rr in discs)

    compared, bad, panel, panel_terrain, panel_changed = 0, [], 0, 0, 0
    for y in range(ch):
        for x in range(cw):
            c = cap.at(x, y)
            g = grab.at(ox + x, oy + y)
            if in_panel(x, y):
                panel += 1
                panel_terrain += terrain(c)
                panel_changed += max(abs(a - b) for a, b in zip(c, g)) > 10
                continue
            if in_disc(x, y):
                continue
            compared += 1
            if max(abs(a - b) for a, b in zip(c, g)) > 2:
                bad.append((x, y, c, g))
    print("capture %d x %d at %d %d in the window; %d pixels compared, %d in the panel, %d rotors"
          % (cw, ch, ox, oy, compared, panel, len(discs)))
    if compared < 0.8 * cw * ch:
        print("too few pixels compared:", compared, file=sys.stderr)
        return 1
    if bad:
        print(len(bad), "pixels differ from the window, e.g.", bad[:5], file=sys.stderr)
        return 1
    if panel == 0 or panel_terrain < 0.9 * panel:
        print("the capture shows", panel_terrain, "terrain pixels of", panel, "under the panel", file=sys.stderr)
        return 1
    if panel_changed < 0.3 * panel:
        print("the window shows no panel where the capture has none:", panel_changed, "of", panel,
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:9]))
