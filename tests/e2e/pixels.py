#!/usr/bin/env python3
"""Reads the pictures that scripted runs save (QV_SAVE_WINDOW) and the notes beside them.

Plain python3: PNG decoding with zlib, no other package. Use it as a module or a command:

  pixels.py PNG at X Y                         the colour "r g b" of a pixel
  pixels.py PNG map EAST NORTH                 the pixel "x y" of a map point (from PNG.txt)
  pixels.py PNG point X Y                      the map point "east north" of a pixel
  pixels.py PNG count X0 Y0 X1 Y1 COLOUR         pixels of the rectangle that match COLOUR
  pixels.py PNG distinct X0 Y0 X1 Y1 COLOUR      distinct colours of the rectangle's matching pixels
  pixels.py PNG has X0 Y0 X1 Y1 R,G,B,TOL      1 when a pixel of the rectangle matches, else 0
  pixels.py PNG near EAST NORTH RADIUS COLOUR    pixels within RADIUS of a map point that match
  pixels.py PNG each RADIUS COLOUR LEAST         for each "east north ..." line of stdin with
                                               fewer matching pixels: "east north x y count"
  pixels.py PNG colours RADIUS TOLERANCE       for "east north r g b" lines of stdin: how many
                                               have that colour within RADIUS of their pixel
  pixels.py PNG topmost X0 Y0 X1 Y1 COLOUR     for each column of the rectangle with a
                                               matching pixel: "x y" of its topmost one
  pixels.py PNG within MARGIN                  the "east north ..." lines of stdin whose pixel
                                               lies in the map view (note "view", else the
                                               picture), MARGIN pixels in from its edges

A COLOUR is "dark" (every channel below 80), "light" (every channel above 200), "coloured"
(channels that differ by more than 60), or "R,G,B,TOLERANCE".
"""
import os
import pickle
import struct
import sys
import zlib


class Picture:
    def __init__(self, path):
        self._path = path
        self._rows = None
        self.notes = {}
        try:
            with open(path + ".txt") as f:
                for text in f:
                    words = text.split()
                    # Lines of numbers only; the dialogs' lines carry texts.
                    if words and all(w.lstrip("-").isdigit() for w in words[1:]):
                        self.notes[words[0]] = [int(w) for w in words[1:]]
        except OSError:
            pass

    def _decode(self):
        # Unfiltering in plain Python is slow and a script asks many questions of one
        # picture: the rows are kept beside it, and used while the picture is not newer.
        cache = self._path + ".rows"
        try:
            if os.path.getmtime(cache) >= os.path.getmtime(self._path):
                with open(cache, "rb") as f:
                    (self.width, self.height, self._channels, self._colour, self._palette,
                     self._rows) = pickle.load(f)
                return
        except (OSError, EOFError, pickle.UnpicklingError, ValueError):
            pass
        self._decode_png()
        try:
            with open(cache + ".tmp", "wb") as f:
                pickle.dump((self.width, self.height, self._channels, self._colour,
                             self._palette, self._rows), f)
            os.replace(cache + ".tmp", cache)
        except OSError:
            pass

    def _decode_png(self):
        path = self._path
        with open(path, "rb") as f:
            data = f.read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError(path + " is not a PNG file")
        pos, idat, palette = 8, b"", None
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            pos += 12 + length
            if kind == b"IHDR":
                (self.width, self.height, depth, colour, _, _, interlace) = struct.unpack(
                    ">IIBBBBB", body)
                if depth != 8 or interlace != 0 or colour not in (0, 2, 3, 4, 6):
                    raise ValueError(path + ": only 8-bit, non-interlaced PNG is read")
            elif kind == b"PLTE":
                palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
            elif kind == b"IDAT":
                idat += body
            elif kind == b"IEND":
                break
        channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
        raw = zlib.decompress(idat)
        stride = self.width * channels
        rows, prev, at = [], bytearray(stride), 0
        for _ in range(self.height):
            kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
            at += 1 + stride
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = prev[i]
                c = prev[i - channels] if i >= channels else 0
                if kind == 1:
                    line[i] = (line[i] + a) & 255
                elif kind == 2:
                    line[i] = (line[i] + b) & 255
                elif kind == 3:
                    line[i] = (line[i] + (a + b) // 2) & 255
                elif kind == 4:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            rows.append(line)
            prev = line
        self._rows, self._channels, self._colour, self._palette = rows, channels, colour, palette

    def at(self, x, y):
        """The (r, g, b) of a pixel."""
        if self._rows is None:
            self._decode()
        line, n = self._rows[y], self._channels
        v = line[x * n:x * n + n]
        if self._colour == 3:
            return self._palette[v[0]]
        if n <= 2:
            return (v[0], v[0], v[0])
        return (v[0], v[1], v[2])

    def map_pixel(self, east, north):
        """The picture's pixel (x, y) of a map point, from the note "map" beside it."""
        w, n, e, s, left, top, right, bottom = self.notes["map"]
        x = left + (east - w) * (right - left) / (e - w)
        y = top + (north - n) * (bottom - top) / (s - n)
        return round(x), round(y)

    def map_point(self, x, y):
        """The map point (east, north) of a pixel of the picture."""
        w, n, e, s, left, top, right, bottom = self.notes["map"]
        return w + (x - left) * (e - w) / (right - left), n + (y - top) * (s - n) / (bottom - top)

    def topmost(self, x0, y0, x1, y1, colour):
        """(x, y) of the topmost matching pixel of each column that has one."""
        if self._rows is None:
            self._decode()
        match = matcher(colour)
        found = []
        for x in range(max(0, x0), min(self.width, x1 + 1)):
            for y in range(max(0, y0), min(self.height, y1 + 1)):
                if match(self.at(x, y)):
                    found.append((x, y))
                    break
        return found

    def count(self, x0, y0, x1, y1, colour):
        if self._rows is None:
            self._decode()
        match = matcher(colour)
        return sum(1 for y in range(max(0, y0), min(self.height, y1 + 1))
                   for x in range(max(0, x0), min(self.width, x1 + 1)) if match(self.at(x, y)))

    def distinct(self, x0, y0, x1, y1, colour):
        if self._rows is None:
            self._decode()
        match = matcher(colour)
        return len({self.at(x, y) for y in range(max(0, y0), min(self.height, y1 + 1))
                    for x in range(max(0, x0), min(self.width, x1 + 1))
                    if match(self.at(x, y))})

    def near(self, east, north, radius, colour):
        x, y = self.map_pixel(east, north)
        return self.count(x - radius, y - radius, x + radius, y + radius, colour)


def matcher(colour):
    if colour == "dark":
        return lambda c: max(c) < 80
    if colour == "light":
        return lambda c: min(c) > 200
    if colour == "coloured":
        return lambda c: max(c) - min(c) > 60
    r, g, b, tol = (int(v) for v in colour.split(","))
    return lambda c: abs(c[0] - r) <= tol and abs(c[1] - g) <= tol and abs(c[2] - b) <= tol


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    pic, what, args = Picture(argv[1]), argv[2], argv[3:]
    if what == "at":
        print(*pic.at(int(args[0]), int(args[1])))
    elif what == "map":
        print(*pic.map_pixel(float(args[0]), float(args[1])))
    elif what == "point":
        print("%.1f %.1f" % pic.map_point(int(args[0]), int(args[1])))
    elif what == "topmost":
        for x, y in pic.topmost(*(int(a) for a in args[:4]), args[4]):
            print(x, y)
    elif what == "count":
        print(pic.count(*(int(a) for a in args[:4]), args[4]))
    elif what == "distinct":
        print(pic.distinct(*(int(a) for a in args[:4]), args[4]))
    elif what == "has":
        print(1 if pic.count(*(int(a) for a in args[:4]), args[4]) else 0)
    elif what == "near":
        print(pic.near(float(args[0]), float(args[1]), int(args[2]), args[3]))
    elif what == "each":
        radius, colour, least, short = int(args[0]), args[1], int(args[2]), 0
        for line in sys.stdin:
            words = line.split()
            if len(words) < 2:
                continue
            e, n = float(words[0]), float(words[1])
            found = pic.near(e, n, radius, colour)
            if found < least:
                print(words[0], words[1], *pic.map_pixel(e, n), found)
                short += 1
        return 1 if short else 0
    elif what == "colours":
        radius, tol, found = int(args[0]), int(args[1]), 0
        for line in sys.stdin:
            words = line.split()
            if len(words) < 5:
                continue
            colour = "%s,%s,%s,%d" % (words[2], words[3], words[4], tol)
            if pic.near(float(words[0]), float(words[1]), radius, colour):
                found += 1
        print(found)
    elif what == "within":
        margin = int(args[0])
        if "view" in pic.notes:
            vx, vy, vw, vh = pic.notes["view"][:4]
        else:
            vx, vy, (vw, vh) = 0, 0, pic.notes["window"][:2]
        for line in sys.stdin:
            words = line.split()
            if len(words) < 2:
                continue
            x, y = pic.map_pixel(float(words[0]), float(words[1]))
            if vx + margin <= x < vx + vw - margin and vy + margin <= y < vy + vh - margin:
                print(line.rstrip())
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
