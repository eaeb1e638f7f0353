#!/usr/bin/env python3
"""Draws each program's icon: a tile in the program's own colour with a white picture of what
it does, as SVG, and as PNG at the sizes asked for (through rsvg-convert).

    draw-icons.py [--rsvg PATH] [--sizes N,N...] OUTDIR PROGRAM...

writes OUTDIR/scalable/quorvane-<program>.svg and OUTDIR/<size>/quorvane-<program>.png, the
program's name in lower case.
"""
import argparse
import math
import os
import subprocess
import sys

INK = "#ffffff"


def turbine(x, y, h, width=10):
    """A turbine standing at (x, y), its hub h above the ground."""
    hub_y = y - h
    blade = h * 0.62
    parts = [f'<path d="M{x - width * 0.7:.1f},{y} L{x - width * 0.3:.1f},{hub_y:.1f} '
             f'L{x + width * 0.3:.1f},{hub_y:.1f} L{x + width * 0.7:.1f},{y} Z" fill="{INK}"/>']
    for k in range(3):
        a = math.radians(-90 + 120 * k + 15)
        ex, ey = x + blade * math.cos(a), hub_y + blade * math.sin(a)
        # A blade is a thin kite from the hub to its tip.
        px, py = -math.sin(a) * width * 0.55, math.cos(a) * width * 0.55
        mx, my = x + (ex - x) * 0.25, hub_y + (ey - hub_y) * 0.25
        parts.append(f'<path d="M{x:.1f},{hub_y:.1f} L{mx + px:.1f},{my + py:.1f} '
                     f'L{ex:.1f},{ey:.1f} L{mx - px:.1f},{my - py:.1f} Z" fill="{INK}"/>')
    parts.append(f'<circle cx="{x}" cy="{hub_y:.1f}" r="{width * 0.8:.1f}" fill="{INK}"/>')
    return "".join(parts)


def stroke(d, width=10, extra=""):
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"{extra}/>')


def designer():
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="5" fill="{INK}" opacity="0.6"/>'
                   for x in (56, 96, 160, 200) for y in (206,))
    return turbine(128, 212, 118, 14) + dots


def radar():
    arcs = "".join(stroke(f"M{150 + r * math.cos(math.radians(-50)):.1f},"
                          f"{90 + r * math.sin(math.radians(-50)):.1f} "
                          f"A{r},{r} 0 0 1 {150 + r * math.cos(math.radians(50)):.1f},"
                          f"{90 + r * math.sin(math.radians(50)):.1f}", 9)
                   for r in (30, 58, 86))
    return turbine(86, 214, 120) + arcs


def zvi():
    eye = stroke("M36,128 Q128,40 220,128 Q128,216 36,128 Z", 12)
    return eye + f'<circle cx="128" cy="128" r="30" fill="{INK}"/>'


def grid():
    cells = []
    for i in range(4):
        for j in range(4):
            op = 0.35 + 0.65 * ((i + j) % 4) / 3
            cells.append(f'<rect x="{44 + i * 44}" y="{44 + j * 44}" width="38" height="38" '
                         f'rx="4" fill="{INK}" opacity="{op:.2f}"/>')
    return "".join(cells)


def contours():
    return "".join(stroke(f"M{128 - r * 1.3:.0f},{128} C{128 - r * 1.3:.0f},{128 - r * 1.1:.0f} "
                          f"{128 + r * 1.4:.0f},{128 - r:.0f} {128 + r * 1.3:.0f},{128} "
                          f"S{128 - r * 1.1:.0f},{128 + r * 1.2:.0f} {128 - r * 1.3:.0f},{128} Z", 9)
                   for r in (22, 50, 78))


def windflow():
    return "".join(stroke(f"M32,{y} C80,{y - 40} 120,{y + 40} 224,{y - 10}", 10)
                   for y in (84, 128, 172))


def photomontage():
    frame = stroke("M40,64 H216 V192 H40 Z", 10)
    hills = f'<path d="M45,187 L100,130 L140,160 L175,120 L211,160 V187 Z" fill="{INK}" opacity="0.55"/>'
    return frame + hills + turbine(150, 150, 62, 6)


def optimisation():
    target = "".join(stroke(f"M{128 - r},128 A{r},{r} 0 1 1 {128 + r},128 A{r},{r} 0 1 1 {128 - r},128", 9)
                     for r in (34, 74))
    return target + f'<circle cx="128" cy="128" r="12" fill="{INK}"/>' + stroke(
        "M200,56 L140,116 M140,116 L168,112 M140,116 L144,88", 10)


def conversion():
    return stroke("M60,100 A72,72 0 0 1 196,100 M196,100 L202,66 M196,100 L164,90", 12) + stroke(
        "M196,156 A72,72 0 0 1 60,156 M60,156 L54,190 M60,156 L92,166", 12)


def flicker():
    rays = "".join(stroke(f"M{84 + 40 * math.cos(math.radians(a)):.1f},{84 + 40 * math.sin(math.radians(a)):.1f} "
                          f"L{84 + 58 * math.cos(math.radians(a)):.1f},{84 + 58 * math.sin(math.radians(a)):.1f}", 8)
                   for a in range(0, 360, 45))
    return f'<circle cx="84" cy="84" r="28" fill="{INK}"/>' + rays + turbine(170, 220, 110, 9)


def energy():
    bars = "".join(f'<rect x="{48 + i * 42}" y="{204 - h}" width="30" height="{h}" rx="3" fill="{INK}"/>'
                   for i, h in enumerate((60, 100, 80, 140)))
    return bars + stroke("M40,214 H220", 8)


def windanalysis():
    petals = []
    for k, r in enumerate((84, 46, 64, 38, 72, 40, 90, 52)):
        a0, a1 = math.radians(k * 45 - 90 - 16), math.radians(k * 45 - 90 + 16)
        petals.append(f'<path d="M128,128 L{128 + r * math.cos(a0):.1f},{128 + r * math.sin(a0):.1f} '
                      f'A{r},{r} 0 0 1 {128 + r * math.cos(a1):.1f},{128 + r * math.sin(a1):.1f} Z" '
                      f'fill="{INK}"/>')
    return "".join(petals) + stroke("M128,28 A100,100 0 1 1 127.9,28", 5, ' opacity="0.6"')


def scene3d():
    top = "M128,40 L208,84 L128,128 L48,84 Z"
    return (f'<path d="{top}" fill="{INK}"/>'
            f'<path d="M48,84 L128,128 V216 L48,172 Z" fill="{INK}" opacity="0.7"/>'
            f'<path d="M208,84 L128,128 V216 L208,172 Z" fill="{INK}" opacity="0.45"/>')


# Each program's colour and picture.
PROGRAMS = {
    "QvDesignR5": ("#2f6fb3", designer),
    "QvEchoR5": ("#5a4fa8", radar),
    "QvSightR5": ("#2e8b57", zvi),
    "QvMeshR5": ("#8a6d3b", grid),
    "QvIsolineR5": ("#6b8e23", contours),
    "QvStreamR5": ("#1e8fa3", windflow),
    "QvMontageR5": ("#b35a2f", photomontage),
    "QvPlaceR5": ("#a33b5c", optimisation),
    "QvXformR5": ("#56606b", conversion),
    "QvShadeR5": ("#c48a12", flicker),
    "QvGainR5": ("#3c8d2f", energy),
    "QvMastR5": ("#2f5f8a", windanalysis),
    "QvSceneR5": ("#7b3fa0", scene3d),
}


def svg(colour, picture):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
            f'<rect x="8" y="8" width="240" height="240" rx="40" fill="{colour}"/>\n'
            f'{picture()}\n</svg>\n')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rsvg", default="rsvg-convert")
    parser.add_argument("--sizes", default="", help="sizes in pixels, separated by commas")
    parser.add_argument("outdir")
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()
    args.sizes = [int(s) for s in args.sizes.split(",") if s]
    os.makedirs(os.path.join(args.outdir, "scalable"), exist_ok=True)
    for size in args.sizes:
        os.makedirs(os.path.join(args.outdir, str(size)), exist_ok=True)
    for program in args.programs:
        if program not in PROGRAMS:
            sys.exit(f"draw-icons: no icon for {program}")
        name = f"quorvane-{program.lower()}"
        path = os.path.join(args.outdir, "scalable", name + ".svg")
        with open(path, "w", encoding="utf-8") as f:
            f.write(svg(*PROGRAMS[program]))
        for size in args.sizes:
            subprocess.run([args.rsvg, "-w", str(size), "-h", str(size), "-o",
                            os.path.join(args.outdir, str(size), name + ".png"), path], check=True)


if __name__ == "__main__":
    main()
