#!/usr/bin/env python3
"""Checks the optimisation program's end-to-end results against the run file, the sample
layout and the results listing.

  optimisation_check.py layout RUN.QVO START.QVL NEW.QVL LISTING.WOX
      the listing's final value rose; the new layout holds the listing's ending positions;
      the fixed turbines stayed; every movable turbine is inside each inclusion boundary,
      outside each exclusion boundary and at least the house separation from every house
  optimisation_check.py window PNG LISTING.WOX
      the listing's window: its text rows stand at one line pitch, with ink only in the
      rows of the listing's lines that are not blank
  optimisation_check.py preview PNG LISTING.WOX
      the print preview dialog: its first page, white, carries a row of text ink for each
      of the listing's first lines that are not blank
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
import pixels  # noqa: E402
import samplefiles  # noqa: E402


def fail(text):
    print(text)
    sys.exit(1)


def listing_lines(path):
    with open(path, "rb") as f:
        return [l.decode("latin-1").rstrip() for l in f.read().split(b"\n")]


def finals(lines):
    return [float(l.split()[-1]) for l in lines if l.startswith("Final")]


def ending_positions(lines):
    start = lines.index("Ending locations and yield")
    rows = []
    for l in lines[start + 4:]:
        parts = l.split()
        if len(parts) < 3 or not parts[0].isdigit():
            break
        rows.append((int(parts[1]), int(parts[2])))
    return rows


def keyed(path):
    """The [BOUNDARIES] and fixed turbines of a run file, and its house minimum."""
    bounds, fixed, minimum, current = [], [], 0, None
    section = None
    for raw in samplefiles.lines(path):
        line = raw.strip()
        if line.startswith("["):
            section = line
            continue
        if "=" not in line:
            continue
        key, value = [p.strip() for p in line.split("=", 1)]
        if section == "[BOUNDARY]" or key in ("Type", "TurbinesInside", "Point") and section:
            if key == "Type":
                current = {"type": int(value), "points": []}
                bounds.append(current)
            elif key == "TurbinesInside" and current is not None:
                current["inside"] = int(value)
            elif key == "Point" and current is not None:
                e, n = value.split()[:2]
                current["points"].append((float(e), float(n)))
        if section == "[TURBINESFIXED]" and key == "Turbine":
            fixed.append(int(value))
        if section == "[HOUSESEPARATION]" and key == "Minimum":
            minimum = int(value)
    return bounds, fixed, minimum


def inside_polygon(p, poly):
    x, y = p
    hit = False
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % len(poly)]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def check_layout(run, start, new, wox):
    lines = listing_lines(wox)
    f = finals(lines)
    if len(f) < 2 or not f[-1] > f[0]:
        fail("the final value did not rise: %s" % f)
    ending = ending_positions(lines)
    placed = [(int(e), int(n)) for e, n, _ in samplefiles.locations(new, "TURBINES")]
    if placed != ending:
        fail("the new layout %s is not the listing's ending %s" % (placed, ending))
    before = [(int(e), int(n)) for e, n, _ in samplefiles.locations(start, "TURBINES")]
    bounds, fixed, minimum = keyed(run)
    houses = [(e, n) for e, n, _ in samplefiles.locations(start, "HOUSES")]
    if not fixed:
        fail("the run has no fixed turbine")
    for i, p in enumerate(placed, 1):
        if i in fixed:
            if p != before[i - 1]:
                fail("fixed turbine %d moved to %s" % (i, p))
            continue
        for b in bounds:
            poly = b["points"]
            if b["type"] == 2:
                (w, s), (e, n) = poly[0], poly[2]
                w, e, s, n = min(w, e), max(w, e), min(s, n), max(s, n)
                poly = [(w, s), (w, n), (e, n), (e, s)]
            if inside_polygon(p, poly) != bool(b["inside"]):
                fail("turbine %d at %s is on the wrong side of a boundary" % (i, p))
        for h in houses:
            d = ((p[0] - h[0]) ** 2 + (p[1] - h[1]) ** 2) ** 0.5
            if d < minimum:
                fail("turbine %d at %s is %.0f m from a house" % (i, p, d))


def ink_rows(pic, x0, y0, x1, y1):
    dark = pixels.matcher("dark")
    return [y for y in range(y0, y1) if any(dark(pic.at(x, y)) for x in range(x0, x1))]


def bands(rows):
    # A text row's ink may break for a pixel or two (the dot over an i, a colon).
    out = []
    for y in rows:
        if out and y <= out[-1][1] + 3:
            out[-1][1] = y
        else:
            out.append([y, y])
    return out


def check_window(png, wox):
    pic = pixels.Picture(png)
    pic.at(0, 0)  # decodes the picture: its size is known from here on
    lines = listing_lines(wox)
    # The view: below the toolbar, above the scroll bar, clear of the frame's edges.
    found = bands(ink_rows(pic, 6, 60, pic.width - 30, pic.height - 50))
    if len(found) < 5:
        fail("the window shows %d text rows" % len(found))
    tops = [b[0] for b in found]
    # Each row of ink is the next listing line that is not blank: the rows must then lie
    # on one line pitch, measured by a straight fit, with the blank lines' rows empty.
    nonblank = [k for k, l in enumerate(lines) if l.strip()]
    if len(tops) > len(nonblank):
        fail("%d text rows for %d listing lines" % (len(tops), len(nonblank)))
    ks = nonblank[:len(tops)]
    n = len(ks)
    mk, mt = sum(ks) / n, sum(tops) / n
    pitch = sum((k - mk) * (t - mt) for k, t in zip(ks, tops)) / sum((k - mk) ** 2 for k in ks)
    if pitch < 8:
        fail("text rows only %.1f pixels apart" % pitch)
    origin = mt - pitch * mk
    for k, t in zip(ks, tops):
        if abs(t - (origin + pitch * k)) > max(3.0, 0.25 * pitch):
            fail("the row of listing line %d (%s) is at y %d, off the pitch %.2f" % (k, lines[k], t, pitch))


def check_preview(png, wox):
    pic = pixels.Picture(png)
    pic.at(0, 0)
    lines = listing_lines(wox)
    # The page: the white paper about the middle of the picture.
    white = lambda c: c[0] >= 250 and c[1] >= 250 and c[2] >= 250
    cx = pic.width // 2
    column = [y for y in range(pic.height) if white(pic.at(cx, y))]
    if not column:
        fail("no page in the preview")
    y0, y1 = column[0], column[-1]
    cy = (y0 + y1) // 2
    row = [x for x in range(pic.width) if white(pic.at(x, cy))]
    x0, x1 = row[0], row[-1]
    if x1 - x0 < pic.width // 4 or y1 - y0 < pic.height // 3:
        fail("the page is only %dx%d pixels" % (x1 - x0, y1 - y0))
    rows = ink_rows(pic, x0 + 2, y0 + 2, x1 - 2, y1 - 2)
    runs = [y for k, y in enumerate(rows) if k == 0 or rows[k - 1] != y - 1]
    want = min(10, len([l for l in lines if l.strip()]))
    if len(runs) < want:
        fail("the page shows %d rows of text, the listing has at least %d" % (len(runs), want))


def main(argv):
    if argv[1] == "layout":
        check_layout(*argv[2:6])
    elif argv[1] == "window":
        check_window(argv[2], argv[3])
    elif argv[1] == "preview":
        check_preview(argv[2], argv[3])
    else:
        fail("unknown check " + argv[1])


if __name__ == "__main__":
    main(sys.argv)
