#!/usr/bin/python3
"""Checks the photomontage's vector plots of the sample run against its Export Bitmap
picture of the same view. Each SVG plot is valid for xmllint and every coordinate it draws
lies inside its view box; the pages for Fit to page, 12 % and 100 % differ. The fitted
page holds the whole picture on the printable area (the drawing's clip rectangle, the last
one written, has the picture's shape and touches two opposite margins); at 12 % and 100 %
the drawing has the width the scale gives (one degree is 50 mm at 100 %), centred. The
fitted SVG page rasterised by rsvg-convert, and the fitted HP-GL plot rasterised by hp2xx,
show the bitmap's lines (wireframe, turbine outlines, marker lines): with the plot scaled
onto the bitmap, at least MATCHED of the bitmap's line pixels have a plotted pixel within
NEAR bitmap pixels, and as many of the plotted ones a bitmap line pixel. The identifiers
and the label box are left out of that comparison: on paper their text keeps its size in
points, which is not the share of the picture it has in the bitmap.

  photomontage_vector.py BITMAP FIT.svg TWELVE.svg HUNDRED.svg FIT.plt RUN.QVV WORKDIR
"""
import os
import re
import subprocess
import sys

import numpy as np
from osgeo import gdal
from scipy import ndimage

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
import samplefiles  # noqa: E402

NEAR = 3       # bitmap pixels
MATCHED = 0.9  # share of line pixels
TWIPS_PER_CM = 1440 / 2.54


def numbers(text):
    return [int(v) for v in text.split()]


def svg_extent(path):
    s = open(path).read()
    box = numbers(re.search(r'viewBox="([^"]*)"', s).group(1))
    xs, ys = [], []
    for m in re.finditer(r'x1="(-?\d+)" y1="(-?\d+)" x2="(-?\d+)" y2="(-?\d+)"', s):
        a = [int(v) for v in m.groups()]
        xs += [a[0], a[2]]
        ys += [a[1], a[3]]
    for m in re.finditer(r'points="([^"]*)"', s):
        v = numbers(m.group(1))
        xs += v[0::2]
        ys += v[1::2]
    for m in re.finditer(r'<text x="(-?\d+)" y="(-?\d+)"', s):
        xs.append(int(m.group(1)))
        ys.append(int(m.group(2)))
    clips = [[int(v) for v in m.groups()] for m in
             re.finditer(r'<rect id="RClip\d+" x="(-?\d+)" y="(-?\d+)" width="(\d+)" height="(\d+)"', s)]
    return box, (min(xs), max(xs), min(ys), max(ys)), clips


def line_pixels(rgb):
    r, g, b = rgb[0], rgb[1], rgb[2]
    dark = (r < 50) & (g < 50) & (b < 50)
    blue = (b > 150) & (r < 90) & (g < 90)
    return dark | blue


def compare(bitmap, plotted, to_plot, what, failed):
    """bitmap and plotted are boolean line masks; to_plot maps bitmap (x, y) arrays to
    plotted pixel coordinates (floats)."""
    h, w = bitmap.shape
    keep = np.ones_like(bitmap)
    keep[:95, :] = False                      # identifiers and the label box
    keep[:, :NEAR] = keep[:, -NEAR:] = False  # the frame's edges
    keep[-NEAR:, :] = False
    ys, xs = np.nonzero(bitmap & keep)
    px, py = to_plot(xs.astype(float), ys.astype(float))
    # Distance in plotted pixels to the nearest plotted line pixel, then in bitmap pixels.
    scale = to_plot(np.array([1.0]), np.array([0.0]))[0][0] - to_plot(np.array([0.0]), np.array([0.0]))[0][0]
    far_plot = ndimage.distance_transform_edt(~plotted)
    inside = (px >= 0) & (py >= 0) & (px < plotted.shape[1] - 1) & (py < plotted.shape[0] - 1)
    d = np.full(px.shape, 1e9)
    d[inside] = far_plot[np.round(py[inside]).astype(int), np.round(px[inside]).astype(int)] / scale
    shown = float((d <= NEAR).mean()) if len(d) else 0.0
    # The other way: every plotted pixel over the kept part of the bitmap.
    far_bitmap = ndimage.distance_transform_edt(~bitmap)
    gy, gx = np.mgrid[0:h, 0:w]
    qx, qy = to_plot(gx[keep].astype(float), gy[keep].astype(float))
    ok = (qx >= 0) & (qy >= 0) & (qx < plotted.shape[1] - 1) & (qy < plotted.shape[0] - 1)
    hit = np.zeros(qx.shape, bool)
    hit[ok] = plotted[np.round(qy[ok]).astype(int), np.round(qx[ok]).astype(int)]
    near = far_bitmap[keep][hit] <= NEAR
    drawn = float(near.mean()) if len(near) else 0.0
    print(f"{what}: {len(d)} bitmap line pixels, {shown:.3f} with a plotted one within {NEAR}; "
          f"{int(hit.sum())} plotted pixels, {drawn:.3f} with a bitmap line within {NEAR}")
    if shown < MATCHED or drawn < MATCHED or hit.sum() < len(d) * 0.3:
        failed.append(f"the {what} does not show the bitmap's lines")


def main(bitmap_path, fit, twelve, hundred, plt, run, work):
    failed = []
    for path in (fit, twelve, hundred):
        if subprocess.run(["xmllint", "--noout", "--nonet", path]).returncode != 0:
            failed.append(f"{os.path.basename(path)} is not well-formed")
    bitmap = gdal.Open(bitmap_path).ReadAsArray()[:3].astype(int)
    bh, bw = bitmap.shape[1:]
    lines = line_pixels(bitmap)
    pages = [open(p, "rb").read() for p in (fit, twelve, hundred)]
    if len(set(pages)) != 3:
        failed.append("Fit to page, 12 % and 100 % give the same plot")
    angle = float(samplefiles.value(run, "VIEWPOINT", "ViewIncAngle"))
    for path, percent in ((fit, None), (twelve, 12), (hundred, 100)):
        box, (x0, x1, y0, y1), clips = svg_extent(path)
        name = os.path.basename(path)
        print(f"{name}: view box {box}, drawn x {x0}..{x1}, y {y0}..{y1}, clips {clips}")
        printable, drawing = clips[0], clips[-1]
        if percent != 100 and not (box[0] <= x0 and x1 <= box[2] and box[1] <= y0 and y1 <= box[3]):
            failed.append(f"{name} draws outside its view box")
        px, py, pw, ph = printable
        if percent is None:
            fits = abs(drawing[2] - pw) <= 2 or abs(drawing[3] - ph) <= 2
            shape = drawing[2] / drawing[3]
            if not fits or abs(shape - bw / bh) > 0.01:
                failed.append(f"{name}: the drawing {drawing} is not the picture fitted to {printable}")
        else:
            # The scale's width, centred on the printable area; clipped to it at 100 %.
            width = angle * 500 * percent / 100 * 0.01 * TWIPS_PER_CM
            centre = drawing[0] + drawing[2] / 2
            if abs(centre - (px + pw / 2)) > 2:
                failed.append(f"{name}: the drawing is not centred ({drawing} on {printable})")
            expected = min(width, pw)
            if abs(drawing[2] - expected) > 3:
                failed.append(f"{name}: the drawing is {drawing[2]} twips wide, not {expected:.0f}")
    # The turbines' marker lines (blue, upright) stand where the scale puts them: their
    # offsets from the page's centre go as the drawing's width.
    def markers(path):
        s = open(path).read()
        found = sorted({int(m.group(1)) for m in re.finditer(
            r'<line x1="(-?\d+)" y1="(-?\d+)" x2="\1" y2="(-?\d+)" style="stroke: #0000ff', s)
            if abs(int(m.group(2)) - int(m.group(3))) > 200})
        _, _, clips = svg_extent(path)
        c = clips[0][0] + clips[0][2] / 2
        return [x - c for x in found]
    base = markers(fit)
    fit_width = svg_extent(fit)[2][-1][2]
    for path, percent in ((twelve, 12), (hundred, 100)):
        width = angle * 500 * percent / 100 * 0.01 * TWIPS_PER_CM
        got = markers(path)
        want = [x * width / fit_width for x in base]
        # The fitted page's positions are whole twips: their rounding grows with the scale.
        tolerance = 1 + width / fit_width
        if len(got) != len(base) or any(abs(a - b) > tolerance for a, b in zip(got, want)):
            failed.append(f"{os.path.basename(path)}: marker lines at {got}, not {[round(x) for x in want]}")
    # The fitted SVG page onto the bitmap.
    dpi = 150
    png = os.path.join(work, "fit-svg.png")
    subprocess.run(["rsvg-convert", "-d", str(dpi), "-p", str(dpi), "-b", "white", "-f", "png",
                    "-o", png, fit], check=True)
    svg = gdal.Open(png).ReadAsArray()[:3].astype(int)
    svg_lines = (svg < 200).any(axis=0)
    _, _, clips = svg_extent(fit)
    dx, dy, dw, dh = clips[-1]
    k = dpi / 1440.0
    compare(lines, svg_lines, lambda x, y: ((dx + (x + 0.5) * dw / bw) * k, (dy + (y + 0.5) * dh / bh) * k),
            "rasterised SVG", failed)
    # The fitted HP-GL plot: plotter units (0.025 mm) on the landscape frame, the plot
    # offset of -5 mm in its first coordinate.
    dpi = 75
    png = os.path.join(work, "fit-plt.png")
    subprocess.run(["hp2xx", "-q", "-m", "png", "-x", "0", "-X", "11880", "-y", "0", "-Y", "8400",
                    "-w", "297", "-h", "210", "-d", str(dpi), "-f", png, plt], check=True)
    raster = gdal.Open(png).ReadAsArray()
    plotted = raster != raster[0, 0] if raster.ndim == 2 else (raster[:3] < 200).any(axis=0)
    text = open(plt, "rb").read().decode("latin-1")
    windows = [[int(v) for v in m.groups()] for m in re.finditer(r"IW(-?\d+),(-?\d+),(-?\d+),(-?\d+);", text)]
    points = [[int(v) for v in m.groups()] for m in re.finditer(r"P[UD](-?\d+),(-?\d+);", text)]
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    print(f"{os.path.basename(plt)}: windows {windows}, plotted x {min(xs)}..{max(xs)}, y {min(ys)}..{max(ys)}")
    if min(xs) < -200 or max(xs) > 11880 - 200 or min(ys) < 0 or max(ys) > 8400:
        failed.append("the HP-GL plot reaches outside its frame")
    wx1, wy1, wx2, wy2 = windows[-1]
    u = dpi / 25.4 * 0.025
    compare(lines, plotted,
            lambda x, y: ((wx1 + (x + 0.5) * (wx2 - wx1) / bw) * u, (8400 - wy2 + (y + 0.5) * (wy2 - wy1) / bh) * u),
            "HP-GL plot (hp2xx)", failed)
    if failed:
        sys.exit("; ".join(failed))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:8]))
