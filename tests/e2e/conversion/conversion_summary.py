#!/usr/bin/env python3
"""Checks the saved summary page of the conversion wizard against what the run converted:
the page's fields in the picture's notes ("control 1 <id> <text>") name the input, the
output and its type and the outcome, and each line of text shows as dark pixels.

  conversion_summary.py PNG INPUT OUTPUT [--failed] [--type INPUT-TYPE] [--out OUTPUT-TYPE]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
import pixels  # noqa: E402


def controls(path):
    found = {}
    with open(path + ".txt") as f:
        for line in f:
            parts = line.rstrip("\n").split(" ", 3)
            if parts[0] == "control" and len(parts) >= 3:
                found[int(parts[2])] = parts[3] if len(parts) > 3 else ""
    return found


def main(argv):
    png, source, output = argv[1], argv[2], argv[3]
    failed = "--failed" in argv
    kind = argv[argv.index("--type") + 1] if "--type" in argv else "Arc/Info raster ASCII grid data"
    out_kind = argv[argv.index("--out") + 1] if "--out" in argv else "Quorvane gridded data"
    c = controls(png)
    expected = {
        2010: lambda t: t.endswith(source),
        2011: lambda t: t.endswith(output),
        2012: lambda t: t == kind,
        2013: lambda t: t == out_kind,
        2014: lambda t: t.strip() == ("The file has not been converted." if failed
                                      else "The file has been converted."),
    }
    for control, ok in expected.items():
        if not ok(c.get(control, "")):
            print("field %d reads %r" % (control, c.get(control)))
            return 1
    shot = pixels.Picture(png)
    with open(png + ".txt") as f:
        w, h = (int(v) for v in f.readline().split()[1:3])
    # The five lines of text of the page's upper part, each with dark pixels in it.
    for row in range(5):
        y0 = 38 + 20 * row
        if shot.count(10, y0, w - 10, y0 + 16, "dark") < 20:
            print("no text on line %d of the summary" % (row + 1))
            return 1
    # Nothing below the messages: the lower part is the page's plain background.
    if shot.count(10, 160, w - 10, h - 60, "dark") != 0:
        print("the page shows more than its summary")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
