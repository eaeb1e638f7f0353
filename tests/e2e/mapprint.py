#!/usr/bin/python3
"""Checks a printed map page of the radar or ZVI program, read back with poppler's tools.

mapprint.py <pdf> <label height mm> <label>...

One A4 page. Each label (a circle's radius label such as "2 km") stands on the page, its
character height within 3 % of the given one: pdftotext -bbox gives a word's box, which
for Liberation Sans (the suite's Arial) is 1.117 of the character height (its ascent
0.905 and descent 0.212). The legend is the page's smaller image: pdfimages -list must
place it at 254 pixels per inch (within 1 %), one pixel a tenth of a millimetre, the size
it was laid out in."""
import os
import re
import subprocess
import sys
import tempfile

PDF, HEIGHT = sys.argv[1], float(sys.argv[2])
LABELS = sys.argv[3:]
BOX_PER_EM = 0.905 + 0.212


def fail(why):
    print(why, file=sys.stderr)
    sys.exit(1)


def run(*cmd):
    return subprocess.run(cmd, check=True, capture_output=True, text=True).stdout


box = run("pdftotext", "-bbox", PDF, "-")
pages = re.findall(r'<page width="([\d.]+)" height="([\d.]+)"', box)
if len(pages) != 1:
    fail("%d pages, not one" % len(pages))
if abs(float(pages[0][0]) - 595) > 1.5 or abs(float(pages[0][1]) - 842) > 1.5:
    fail("the page is %s x %s points, not A4" % pages[0])
words = [(float(a), float(b), float(c), float(d), w) for a, b, c, d, w in re.findall(
    r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', box)]
# A label's words share one line, each next one to the right of the one before.
heights = {}
for label in LABELS:
    parts = label.split()
    for i, (x0, y0, x1, y1, w) in enumerate(words):
        if w != parts[0]:
            continue
        chain = [words[i]]
        for part in parts[1:]:
            nxt = [v for v in words if v[4] == part and abs(v[1] - y0) < 1 and v[0] > chain[-1][0]]
            if not nxt:
                break
            chain.append(min(nxt, key=lambda v: v[0]))
        if len(chain) == len(parts):
            heights.setdefault(label, []).append((y1 - y0) / BOX_PER_EM * 25.4 / 72)
for label in LABELS:
    if label not in heights:
        fail("the page has no label %r (it says %r)" % (label, [w[4] for w in words]))
    for h in heights[label]:
        if abs(h - HEIGHT) > 0.03 * HEIGHT:
            fail("the label %r is %.2f mm high, not %.2f mm" % (label, h, HEIGHT))
images = []
for line in run("pdfimages", "-list", PDF).splitlines()[2:]:
    f = line.split()
    images.append((int(f[3]) * int(f[4]), float(f[12]), float(f[13])))
if len(images) < 2:
    fail("the page has %d images, not the map's and the legend's" % len(images))
_, xppi, yppi = min(images)
if abs(xppi - 254) > 2.54 or abs(yppi - 254) > 2.54:
    fail("the legend is printed at %g x %g pixels per inch, not 254" % (xppi, yppi))


def page_pixels(pdf, dpi):
    """The page as rows of (r, g, b), read back with pdftoppm."""
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(["pdftoppm", "-r", str(dpi), "-singlefile", pdf, os.path.join(tmp, "page")],
                       check=True)
        raw = open(os.path.join(tmp, "page.ppm"), "rb").read()
    magic, size, depth, data = raw.split(b"\n", 3)
    w, h = map(int, size.split())
    return w, h, data


def grid_under_result(pdf):
    """Pixels of straight grid lines crossing the result: runs of 40 or more pixels along a
    column (or a row) each darker, by 60 or more, than the result colours (saturated) three
    pixels away on both sides across it. The circles are curved and make no such runs."""
    w, h, data = page_pixels(pdf, 100)

    def at(x, y):
        i = 3 * (y * w + x)
        return data[i], data[i + 1], data[i + 2]

    def result(c):
        return max(c) - min(c) > 40

    def darker(p, a, b):
        return result(a) and result(b) and sum(p) + 60 <= min(sum(a), sum(b))

    count = 0
    for vertical in (True, False):
        outer, inner = (w, h) if vertical else (h, w)
        for o in range(3, outer - 3):
            run = 0
            for i in range(inner + 1):
                on = False
                if i < inner:
                    x, y = (o, i) if vertical else (i, o)
                    if vertical:
                        on = darker(at(x, y), at(x - 3, y), at(x + 3, y))
                    else:
                        on = darker(at(x, y), at(x, y - 3), at(x, y + 3))
                if on:
                    run += 1
                    continue
                if run >= 40:
                    count += run
                run = 0
    return count


under = grid_under_result(PDF)
if under < 200:
    fail("the map's grid shows through the result in %d pixels, not 200 or more" % under)
print("labels %s mm high; legend at %g pixels per inch; grid under the result in %d pixels" % (
    {k: ["%.2f" % h for h in v] for k, v in heights.items()}, xppi, under), file=sys.stderr)
