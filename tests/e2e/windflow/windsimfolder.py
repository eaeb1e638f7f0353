#!/usr/bin/env python3
"""A WindSim result folder over the sample site, in the layout of the import tests' writers
(tests/windflow/import/importfixtures.h): dtm/dtm.log, dtm/view.geo and one
windfield/results/VELOCITY_3D_<dir>_<height>.vec per direction and height, from one
speed field linear in easting and northing, on unevenly spaced axes.

  windsimfolder.py <folder> [norows] [short]
    norows  dtm.log without its antall_elementy line
    short   the third velocity file cut short
Prints the velocity files' paths, one a line, in the order written.
"""
import os
import sys

WEST, SOUTH = 410500.0, 5610500.0
# Offsets of the columns and rows: cells of 200 to 300 m, an odd count each way.
XS = [0.0]
for i in range(20):
    XS.append(XS[-1] + 200.0 + 50.0 * (i % 3))
YS = [0.0]
for j in range(16):
    YS.append(YS[-1] + 200.0 + 100.0 * (j % 2))
DIRECTIONS = [0, 90, 180, 270]
HEIGHTS = [50, 80]


def speed(x, y, direction, height):
    return (6.0 + 0.0002 * (x - WEST) + 0.0001 * (y - SOUTH)) * (1.0 + direction / 3600.0) * (
        height / 50.0) ** 0.2


def main():
    folder = sys.argv[1]
    flags = set(sys.argv[2:])
    os.makedirs(os.path.join(folder, "dtm"), exist_ok=True)
    results = os.path.join(folder, "windfield", "results")
    os.makedirs(results, exist_ok=True)
    lines = ["WindSim terrain log",
             "lengdegrad_rand = %.1f %.1f" % (WEST, WEST + XS[-1]),
             "breddegrad_rand = %.1f %.1f" % (SOUTH, SOUTH + YS[-1]),
             "Antall_ElementX = %d" % len(XS)]
    if "norows" not in flags:
        lines.append("antall_elementy = %d" % len(YS))
    lines += ["cellestoerrelsex_min = 200.0", "cellestoerrelsex_max = 300.0",
              "cellestoerrelsey_min = 200.0", "cellestoerrelsey_max = 300.0"]
    with open(os.path.join(folder, "dtm", "dtm.log"), "w", newline="") as f:
        f.write("".join(line + "\r\n" for line in lines))
    points = [(x, y) for y in YS for x in XS]
    with open(os.path.join(folder, "dtm", "view.geo"), "w", newline="") as f:
        f.write("1 %d\r\nheader two\r\n" % len(points))
        for k in range(0, len(points), 2):
            a = points[k]
            b = points[k + 1] if k + 1 < len(points) else a
            f.write("%.3f %.3f %.1f %.3f %.3f %.1f\r\n" % (a[0], a[1], 100.0, b[0], b[1], 100.0))
    count = 0
    for h in HEIGHTS:
        for d in DIRECTIONS:
            path = os.path.join(results, "VELOCITY_3D_%03d_%03d.vec" % (d, h))
            speeds = [speed(WEST + x, SOUTH + y, d, h) for (x, y) in points]
            out = []
            for k in range(0, len(speeds), 2):
                line = "%12.6f%12.6f%12.6f" % (0.6 * speeds[k], 0.8 * speeds[k], 0.0)
                if k + 1 < len(speeds):
                    line += "%12.6f%12.6f%12.6f" % (0.8 * speeds[k + 1], 0.0, -0.6 * speeds[k + 1])
                out.append(line + "\r\n")
            count += 1
            if "short" in flags and count == 3:
                out = out[:len(out) // 2]
            with open(path, "w", newline="") as f:
                f.write("".join(out))
            print(path)


if __name__ == "__main__":
    main()
