#!/usr/bin/env python3
"""Checks the wind farm in the 3D view of a run as saved: every turbine of the layout stands
where the run's home viewpoint sees it. Each turbine's mid-tower point (its easting and
northing, the ground height of the height grid with the terrain run's earth-curvature
correction, and half the turbine type's hub height) is projected through gluLookAt and
gluPerspective from the home viewpoint; the pixel there is grey (R = G = B within 4) and
unlike the terrain beside it. A turbine whose mid-tower point lies behind nearer ground (the
sight line over the same heights passes less than 2 m above them) is checked at the lowest
point of its tower that the eye sees instead, in steps of a tenth of the hub height. Without
multisampling a tower narrower than a pixel may fall between pixel centres: the pixel of
the projected point or one beside it is taken, and a turbine so far away that its tower is
under a pixel wide is checked at its rotor: grey pixels unlike the sky within the rotor's
projected circle round the hub centre.

  scene3d_turbines.py PNG RUN(.qv3) TERRAINRUN(.tdb) LAYOUT(.QVL) TURBINE(.WTD) HEIGHTS(.GTH)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from conversion_grid import read as read_grid  # noqa: E402
from pixels import Picture  # noqa: E402
from samplefiles import key_value, lines, locations, value  # noqa: E402
from scene3d_view import sky_test, terrain, view_bounds  # noqa: E402


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def bilinear(grid, east, north):
    c = (east - grid["west"]) / grid["dx"]
    r = (north - grid["south"]) / grid["dy"]
    i, j = int(c), int(r)
    fx, fy = c - i, r - j
    rows = grid["rows"]
    return ((rows[j][i] * (1 - fx) + rows[j][i + 1] * fx) * (1 - fy)
            + (rows[j + 1][i] * (1 - fx) + rows[j + 1][i + 1] * fx) * fy)


def tower_sections(path):
    """(height, radius) of the turbine geometry's tower sections."""
    out, inside = [], False
    for line in lines(path):
        if line.startswith("[TOWER]"):
            inside = True
        elif line.startswith("[ENDTOWER]"):
            inside = False
        key, v = key_value(line)
        if inside and key == "Section":
            out.append(tuple(float(x) for x in v.split()[:2]))
    return out


def radius_at(sections, z):
    for (h0, r0), (h1, r1) in zip(sections, sections[1:]):
        if h0 <= z <= h1 and h1 > h0:
            return r0 + (r1 - r0) * (z - h0) / (h1 - h0)
    return sections[-1][1]


def sub(a, b):
    return [x - y for x, y in zip(a, b)]


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def unit(a):
    n = math.sqrt(dot(a, a))
    return [x / n for x in a]


class HomeCamera:
    """The run's home viewpoint over the height grid, as gluLookAt and gluPerspective set it
    in the saved view: project() gives a scene point's pixel and depth, ground() the terrain
    height with the curvature correction, seen() whether the eye sees a point."""

    def __init__(self, pic, run, tdb, heights):
        self.sky = sky_test(rgb(value(run, "SKY", "ColourHorizon")), rgb(value(run, "SKY", "ColourOverhead")))
        self.bounds = view_bounds(pic, self.sky)
        if self.bounds is None:
            return
        left, top, right, bottom = self.bounds
        self.left, self.top = left, top
        self.w, self.h = right - left + 1, bottom - top + 1
        self.west, self.south = float(value(tdb, "GEOREGION", "West")), float(value(tdb, "GEOREGION", "South"))
        east, north = float(value(tdb, "GEOREGION", "East")), float(value(tdb, "GEOREGION", "North"))
        self.grid = read_grid(heights)
        # The curvature: a drop from the region's centre, over a height shift.
        two_r = float(value(tdb, "EARTHCURVATURE", "RadiusKM")) * 2000.0
        refraction = value(tdb, "EARTHCURVATURE", "UseRefraction") == "1"
        self.coeff = (1 - 2 * float(value(tdb, "EARTHCURVATURE", "RefractCoeff")) if refraction else 1) / two_r
        self.hw, self.hh = (east - self.west) / 2, (north - self.south) / 2
        self.offset = max(1.1 * (self.hw ** 2 + self.hh ** 2) / two_r,
                          float(value(tdb, "EARTHCURVATURE", "HeightShift")))
        if value(tdb, "EARTHCURVATURE", "UseCurvature") != "1":
            self.offset, self.coeff = 0.0, 0.0
        home = lambda key: float(value(run, "HOMEVIEWPOINT", key))  # noqa: E731
        ee, en = home("East"), home("North")
        self.eye = [ee - self.west, en - self.south, self.ground(ee, en) + home("EyeHeight")]
        heading, pitch = math.radians(home("Direction")), math.radians(home("Pitch"))
        look = [math.sin(heading) * math.cos(pitch), math.cos(heading) * math.cos(pitch), math.sin(pitch)]
        self.f = unit(look)
        self.s = unit(cross(self.f, [0, 0, 1]))
        self.u = cross(self.s, self.f)
        self.aspect = self.w / self.h
        fovy = 2 * math.atan(math.tan(math.radians(home("IncAngle")) / 2) / self.aspect)
        self.g = 1 / math.tan(fovy / 2)

    def ground(self, e, n):
        x, y = e - self.west, n - self.south
        return bilinear(self.grid, e, n) + self.offset - ((x - self.hw) ** 2 + (y - self.hh) ** 2) * self.coeff

    def seen(self, p):
        # The sight line from the eye, every 10 m, clear of the ground by 2 m.
        d = sub(p, self.eye)
        steps = int(math.hypot(d[0], d[1]) / 10)
        for k in range(1, steps):
            t = k / steps
            x, y, z = self.eye[0] + d[0] * t, self.eye[1] + d[1] * t, self.eye[2] + d[2] * t
            if z < self.ground(x + self.west, y + self.south) + 2:
                return False
        return True

    def project(self, p):
        d = sub(p, self.eye)
        ex, ey, ez = dot(self.s, d), dot(self.u, d), -dot(self.f, d)
        xn, yn = self.g / self.aspect * ex / -ez, self.g * ey / -ez
        return int(self.left + (xn + 1) / 2 * self.w), int(self.top + (1 - yn) / 2 * self.h), ez


def main(png, run, tdb, layout, turbine, heights):
    pic = Picture(png)
    cam = HomeCamera(pic, run, tdb, heights)
    if cam.bounds is None:
        print("no view of sky over terrain in the window", file=sys.stderr)
        return 1
    sky, ground, seen, project = cam.sky, cam.ground, cam.seen, cam.project
    west, south, g, h = cam.west, cam.south, cam.g, cam.h
    hub = float(value(turbine, "TURBINE", "HubHeight"))
    turbines = locations(layout, "TURBINES")
    if len(turbines) == 0:
        print("the layout holds no turbines", file=sys.stderr)
        return 1

    sections = tower_sections(turbine)
    diameter = float(value(turbine, "TURBINE", "Diameter"))

    def grey(c):
        return max(c) - min(c) <= 4

    def tower_pixel(x, y):
        c = pic.at(x, y)
        beside = [pic.at(x + dx, y) for dx in (-6, 6)]
        unlike = all(max(abs(a - b) for a, b in zip(c, n)) > 20 for n in beside)
        return grey(c) and not terrain(c) and not sky(c) and unlike

    def rotor_pixel(x, y):
        c = pic.at(x, y)
        return grey(c) and not sky(c) and not terrain(c) and min(c) > 180

    bad = []
    checked = []
    for te, tn, _ in turbines:
        base = ground(te, tn)
        p = next(([te - west, tn - south, base + hub * k / 10] for k in range(5, 10)
                  if seen([te - west, tn - south, base + hub * k / 10])), None)
        if p is None:
            bad.append((te, tn, "no part of its tower is in sight"))
            continue
        x, y, ez = project(p)
        width = 2 * radius_at(sections, p[2] - base) * g / -ez * h / 2
        if width >= 1:
            found = [(x + dx, y) for dx in (0, -1, 1) if tower_pixel(x + dx, y)]
            checked.append((te, tn, round(p[2] - base), x, y, "tower", width))
            if not found:
                bad.append((te, tn, x, y, pic.at(x, y), "tower %.1f px wide" % width))
            continue
        # Too far for a tower of a pixel: the rotor round the hub centre.
        hx, hy, hz = project([te - west, tn - south, base + hub])
        rr = diameter / 2 * g / -hz * h / 2
        rotor = [(a, b) for a in range(int(hx - rr), int(hx + rr) + 1) for b in range(int(hy - rr), int(hy + rr) + 1)
                 if (a - hx) ** 2 + (b - hy) ** 2 <= rr * rr and rotor_pixel(a, b)]
        checked.append((te, tn, hub, hx, hy, "rotor", len(rotor)))
        if len(rotor) < 3:
            bad.append((te, tn, hx, hy, "rotor of %.1f px radius" % rr, len(rotor)))
    if bad:
        print("turbines not drawn at their projected mid-tower pixel:", bad, file=sys.stderr)
        return 1
    for c in checked:
        print("turbine at %.0f %.0f, %d m up: pixel %d %d, %s %.1f" % c)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:7]))
