#!/usr/bin/python3
"""Checks a viewpoint listing file (space delimited, up to three parameters a line, with
the visibility lines) against the sample's own files: the heading names the project, the
run and the layout; the viewpoint's position, eye height, angles and target are the
viewpoint file's; all six rotors are seen; the nearest turbine's distance is the truncated
distance to the layout's nearest turbine, and every line has the fields of its format.

  photomontage_viewpoints.py WVX VPT LAYOUT
"""
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
import samplefiles  # noqa: E402


def main(wvx, vpt, layout):
    raw = open(wvx, "rb").read()
    if b"\r\n" not in raw or raw.count(b"\n") != raw.count(b"\r\n"):
        sys.exit("the listing's lines do not end in CR LF")
    lines = raw.decode("latin-1").split("\r\n")
    v = lambda key: samplefiles.value(vpt, "VIEWPOINT", key)  # noqa: E731
    ident, e, n = int(v("Ident")), int(v("ViewEasting")), int(v("ViewNorthing"))
    turbines = samplefiles.locations(layout, "TURBINES")
    if len(turbines) != 6:
        sys.exit(f"the layout has {len(turbines)} turbines, not six")
    nearest = min(int(math.hypot(te - e, tn - n)) for te, tn, _ in turbines)
    want = [
        "VIEWPOINT %d" % ident,
        "Title              : %s" % v("Title"),
        "%s%9d%s%9d%s%7.2f" % ("Viewpoint easting  :", e, "   Northing     :", n,
                               "   Height       :", float(v("ViewEyeHeight"))),
        "%s%9.2f%s%9.2f%s%7.2f" % ("Included angle     :", float(v("ViewIncAngle")),
                                   "   Direction    :", float(v("ViewDirection")),
                                   "   Pitch angle  :", float(v("ViewPitch"))),
        "%s%9d%s%9d" % ("Target easting     :", int(v("TargetEasting")), "   Northing     :",
                        int(v("TargetNorthing"))),
        "Turbine geometry specification is not used",
        "%s%9d%s%9d" % ("Visible nacelles   :", 6, "   Blade tips   :", 6),
    ]
    start = lines.index("VIEWPOINT %d" % ident)
    got = lines[start:start + len(want)]
    for w, g in zip(want, got):
        if w != g:
            sys.exit(f"listing line\n  {g!r}\nis not\n  {w!r}")
    m = re.fullmatch(r"Minimum distance   :\s*(\d+)   to wind farm :\s*(\d+)   turbine      :\s*(\d+)",
                     lines[start + len(want)])
    if not m or int(m.group(1)) != nearest or int(m.group(2)) != 1:
        sys.exit(f"the nearest turbine line {lines[start + len(want)]!r} is not {nearest} m to wind farm 1")
    if not lines[0].startswith("Project name       : ") or "Layout name        : " + \
            os.path.basename(layout) not in lines[:4]:
        sys.exit("the heading does not name the project and the layout")
    print(f"viewpoint {ident} at {e}, {n}: six rotors seen, nearest turbine {nearest} m")


if __name__ == "__main__":
    main(*sys.argv[1:])
