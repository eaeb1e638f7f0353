#!/usr/bin/env python3
"""Checks View > Photomontage Data of the sample run as a user sees and exports it.

  photomontage_listing.py ruv RUV RUN      the exported listing against the run file: its
                                           heading, and each listed value as the run holds it
  photomontage_listing.py dialog PNG       the dialog's picture: rows of text for its fields
                                           and a list with a header and one layout row
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from samplefiles import value  # noqa: E402


def label(text):
    """A listing label padded to the colon in column 27."""
    return text.ljust(26) + ": "


def expected_lines(run):
    v = lambda section, key: value(run, section, key)  # noqa: E731
    f2 = lambda section, key: "%.2f" % float(v(section, key))  # noqa: E731
    lines = [
        label("Photomontage run file") + os.path.basename(run),
        label("Title") + v("HEADER", "Title"),
        label("Author") + v("HEADER", "Author"),
        label("Revision") + str(int(v("HEADER", "Version"))),
        label("Photograph file") + v("GENERAL", "PhotoFile"),
        label("Photograph angle") + f2("GENERAL", "PhotoAngle"),
        label("Wind direction") + f2("TURBINE", "WindDirection"),
        label("Main wind farm") + v("GENERAL", "LayoutFile"),
        label("Number of wind farms") + v("QUORVANES", "NoOfQuorvanes"),
        label("Title") + v("VIEWPOINT", "Title"),
        label("Viewpoint easting") + v("VIEWPOINT", "ViewEasting"),
        label("Viewpoint northing") + v("VIEWPOINT", "ViewNorthing"),
        label("Viewpoint height") + f2("VIEWPOINT", "ViewEyeHeight"),
        label("Included angle") + f2("VIEWPOINT", "ViewIncAngle"),
        label("Direction") + f2("VIEWPOINT", "ViewDirection"),
        label("Pitch angle") + f2("VIEWPOINT", "ViewPitch"),
        label("Sun easting") + v("LIGHTING", "XSun"),
        label("Sun northing") + v("LIGHTING", "YSun"),
        label("Sun altitude") + v("LIGHTING", "ZSun"),
        label("Ambient light") + v("LIGHTING", "Ambient") + "%",
        label("Specular light") + v("LIGHTING", "Specular") + "%",
        label("Blur level") + v("LIGHTING", "BlurLevel"),
    ]
    if v("TURBINE", "BladeRandom") == "0":
        lines.append(label("Fixed blade angle") + f2("TURBINE", "BladeAngle"))
    if v("EARTHCURVATURE", "UseCurvature") == "1":
        lines.append(label("Using Earth's radius") + v("EARTHCURVATURE", "RadiusKM"))
    else:
        lines.append("Not using Earth's curvature.")
    if v("VIEWPOINT", "UseTarget") == "1":
        lines.append(label("Target easting") + v("VIEWPOINT", "TargetEasting"))
        lines.append(label("Target northing") + v("VIEWPOINT", "TargetNorthing"))
    if int(v("FOG", "Mode")) % 10 == 0:
        lines.append(label("Model") + "Fog is not specified.")
    return lines


def check_ruv(path, run):
    data = open(path, "rb").read()
    if b"\n" in data.replace(b"\r\n", b""):
        print("lines not ended by CR LF")
        return 1
    got = data.decode("latin-1").split("\r\n")
    if not got[0].startswith(label("Project name")) or not got[1].startswith(
            label("Photomontage run file")):
        print("no page heading:", got[:2])
        return 1
    missing = [line for line in expected_lines(run) if line not in got]
    if missing:
        print("missing:", missing)
        return 1
    for section in ("GENERAL", "EARTH'S RADIUS", "WIND FARM LAYOUTS", "VIEWPOINT", "LIGHTING",
                    "FOG"):
        if section not in got:
            print("no section", section)
            return 1
    order = [got.index(s) for s in ("GENERAL", "EARTH'S RADIUS", "WIND FARM LAYOUTS",
                                    "VIEWPOINT", "LIGHTING", "FOG")]
    if order != sorted(order):
        print("sections out of order")
        return 1
    return 0


def check_dialog(png):
    from osgeo import gdal
    ds = gdal.Open(png)
    if ds is None:
        print("unreadable picture")
        return 1
    bands = [ds.GetRasterBand(i + 1).ReadAsArray() for i in range(3)]
    height, width = bands[0].shape
    # Rows holding dark text pixels, grouped into lines of text.
    dark = [(bands[0][y] < 100) & (bands[1][y] < 100) & (bands[2][y] < 100) for y in range(height)]
    lines, inside = 0, False
    for y in range(height):
        on = dark[y].sum() >= 3
        if on and not inside:
            lines += 1
        inside = on
    if lines < 20:
        print("only", lines, "lines of text in a", width, "x", height, "dialog")
        return 1
    # The layout list: a white area below the fields with text rows inside it.
    white_rows = [y for y in range(height) if (bands[0][y] > 250).sum() > width // 2]
    if len(white_rows) < 20:
        print("no list area in the dialog")
        return 1
    return 0


def main(argv):
    if len(argv) == 4 and argv[1] == "ruv":
        return check_ruv(argv[2], argv[3])
    if len(argv) == 3 and argv[1] == "dialog":
        return check_dialog(argv[2])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
