#!/usr/bin/python3
"""Checks the page File > Print wrote into a PDF file, against the sample's photograph.

photomontage_print.py <pdf> <photograph> <header text> <footer text>

One A4 page; on it an image of the photograph's own size in pixels (one printer pixel a
photograph pixel at the page set-up's 100 %), centred on the page (the set-up's middle
location), whose pixels are the photograph's; the header text on a line near the top of
the page and the footer text near its bottom, both read back through the fonts' ToUnicode
maps."""
import re
import sys
import zlib

import numpy as np
from osgeo import gdal

PDF, PHOTO, HEADER, FOOTER = sys.argv[1:5]
data = open(PDF, "rb").read()


def fail(why):
    print(why, file=sys.stderr)
    sys.exit(1)


def obj(n):
    m = re.search(rb"(?:^|\n)%d 0 obj\s*<<(.*?)>>\s*(stream\r?\n|endobj)" % n, data, re.S)
    if not m:
        fail("no object %d" % n)
    if not m.group(2).startswith(b"stream"):
        return m.group(1), b""
    start = m.end()
    raw = data[start:data.index(b"endstream", start)]
    return m.group(1), zlib.decompress(raw) if b"/FlateDecode" in m.group(1) else raw


pages = re.findall(rb"/Type /Page\s", data)
if len(pages) != 1:
    fail("%d pages, not one" % len(pages))
box = re.search(rb"/MediaBox \[([\d. ]+)\]", data)
w_pt, h_pt = [float(v) for v in box.group(1).split()[2:4]]
if abs(w_pt - 595) > 1.5 or abs(h_pt - 842) > 1.5:
    fail("the page is %g x %g points, not A4" % (w_pt, h_pt))
page_hdr = re.search(rb"/Type /Page\s.*?>>", data, re.S).group(0)
_, content = obj(int(re.search(rb"/Contents (\d+) 0 R", page_hdr).group(1)))
text = content.decode("latin-1")
# The page's own scale: printer pixels to points, y down from the top.
base = re.search(r"([\d.]+) 0 0 -([\d.]+) ([\d.]+) ([\d.]+) cm", text)
scale, ox, oy = float(base.group(1)), float(base.group(3)), float(base.group(4))

photo = gdal.Open(PHOTO)
pw, ph = photo.RasterXSize, photo.RasterYSize
want = np.dstack([photo.GetRasterBand(b + 1).ReadAsArray() for b in range(3)]).astype(int)
placed = re.search(r"1 0 0 1 (-?[\d.]+) (-?[\d.]+) cm\s+%d 0 0 -%d 0 %d cm /(\w+)\s+Do" % (pw, ph, ph), text)
if not placed:
    fail("no image of the photograph's %d x %d pixels on the page" % (pw, ph))
cx = ox + (float(placed.group(1)) + pw / 2) * scale
cy = oy - (float(placed.group(2)) + ph / 2) * scale
if abs(cx - w_pt / 2) > 1.5 or abs(cy - h_pt / 2) > 1.5:
    fail("the photograph's centre is at %.1f, %.1f points, not the page's" % (cx, cy))
name = placed.group(3)
ref = int(re.search(rb"/%s (\d+) 0 R" % name.encode(), data).group(1))
hdr, pixels = obj(ref)
if b"/DCTDecode" in hdr:
    gdal.FileFromMemBuffer("/vsimem/page.jpg", pixels)
    img = gdal.Open("/vsimem/page.jpg")
    got = np.dstack([img.GetRasterBand(b + 1).ReadAsArray() for b in range(3)]).astype(int)
else:
    got = np.frombuffer(pixels, dtype=np.uint8).reshape(ph, pw, 3).astype(int)
diff = np.abs(got - want)
if diff.mean() > 3 or np.percentile(diff, 99) > 24:
    fail("the printed image is not the photograph (mean difference %.1f)" % diff.mean())

# Text: every font's ToUnicode map, then each text block's glyphs and its place.
unicode_of = {}
for font, ref in re.findall(rb"/(F\d+) (\d+) 0 R", data):
    fhdr, _ = obj(int(ref))
    tu = re.search(rb"/ToUnicode (\d+) 0 R", fhdr)
    if not tu:
        continue
    _, cmap = obj(int(tu.group(1)))
    table = {}
    hexes = lambda t: [int(h, 16) for h in re.findall(rb"<([0-9a-fA-F]+)>", t)]
    for section in re.findall(rb"beginbfchar(.*?)endbfchar", cmap, re.S):
        for src, dst in re.findall(rb"<([0-9a-fA-F]+)>\s*<([0-9a-fA-F]+)>", section):
            table[int(src, 16)] = bytes.fromhex(dst.decode()).decode("utf-16-be")
    for section in re.findall(rb"beginbfrange(.*?)endbfrange", cmap, re.S):
        for line in section.strip().splitlines():
            lo, hi = hexes(line)[:2]
            if b"[" in line:
                for k, v in enumerate(hexes(line[line.index(b"["):])):
                    table[lo + k] = chr(v)
            else:
                start = hexes(line)[2]
                for k in range(lo, hi + 1):
                    table[k] = chr(start + k - lo)
    unicode_of[font.decode()] = table
lines = []
for block in re.finditer(r"((?:[-\d.]+ ){6}cm\s+)?BT(.*?)ET", text, re.S):
    body = block.group(2)
    font = re.search(r"/(F\d+) ", body)
    glyphs = "".join(re.findall(r"<([0-9a-fA-F]+)>", body))
    table = unicode_of.get(font.group(1), {}) if font else {}
    s = "".join(table.get(int(glyphs[i:i + 4], 16), "?") for i in range(0, len(glyphs), 4))
    s = re.sub(r"\s", " ", s)  # a font's map may give its space glyph as a tab
    before = text[:block.start()]
    at = re.findall(r"1 0 0 1 (-?[\d.]+) (-?[\d.]+) cm", before[-400:])
    y = oy - float(at[-1][1]) * scale if at else None
    lines.append((s, y))
found = {}
for want_text in (HEADER, FOOTER):
    ys = [y for s, y in lines if want_text in s]
    joined = "".join(s for s, _ in lines)
    if not ys and want_text not in joined:
        fail("the page does not say %r (it says %r)" % (want_text, [s for s, _ in lines]))
    found[want_text] = ys[0] if ys else None
print("page text:", [s for s, _ in lines], file=sys.stderr)
hy, fy = found[HEADER], found[FOOTER]
if hy is not None and fy is not None and not (hy > h_pt * 0.85 and fy < h_pt * 0.15):
    fail("the header (%.0f pt) is not near the top or the footer (%.0f pt) near the bottom" % (hy, fy))
