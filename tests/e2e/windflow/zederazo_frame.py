#!/usr/bin/env python3
"""Checks the wind-flow window as saved at a scale (1 unless given): a toolbar of five
buttons of the size index's icons (New, Open, Save, a separator, Print, Help Topics), each with ink in its cell
and none in the separator's gap, and a view with nothing drawn in it.

  zederazo_frame.py PNG [SCALE]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from pixels import Picture  # noqa: E402

# Sizes of the icon levels, 16 to 48 pixels; scale 1 is level 0.
BUTTON_PIXELS = [16, 20, 24, 28, 32, 40, 48]
# The toolbar's commands, 0 the separator.
BUTTONS = ["New", "Open", "Save", 0, "Print", "Help Topics"]


def size_index(scale):
    w = round(16 * scale)
    if w <= 16:
        return 0
    return (w - 16) // 4 if w <= 32 else (5 if w <= 40 else 6)


def ink(c):
    # The separator line is lighter than this; the icons' outlines are darker.
    return max(c) < 200 or max(c) - min(c) > 60


def main(path, scale, buttons_list=BUTTONS):
    pic = Picture(path)
    width, height = pic.notes["window"][:2]
    icon = BUTTON_PIXELS[size_index(scale)]
    # The view is the white area below the bars: its first row white from a third to two
    # thirds of the window's width.
    view_top = next(y for y in range(int(20 * scale), height // 2)
                    if all(min(pic.at(x, y)) > 250 for x in range(width // 3, 2 * width // 3, 7)))
    # The toolbar's rows, without the lines that edge the bars across the window.
    band = [y for y in range(int(20 * scale), view_top)
            if sum(ink(pic.at(x, y)) for x in range(0, width, 5)) < width // 10]
    # From past the bar's handle, a dotted strip at its left end.
    columns = [x for x in range(int(12 * scale), width - 5)
               if any(ink(pic.at(x, y)) for y in band)]
    cells = []
    for x in columns:
        # The light icons' lines are apart within their cell by less than half an icon, and
        # one icon's ink spans no more than the icon: the buttons are close at higher levels.
        if cells and x - cells[-1][1] <= icon // 2 + 1 and x - cells[-1][0] < icon + 2:
            cells[-1][1] = x
        else:
            cells.append([x, x])
    buttons = [b for b in buttons_list if b]
    if len(cells) != len(buttons):
        print("toolbar cells with ink:", cells, file=sys.stderr)
        return 1
    for (x0, x1), name in zip(cells, buttons):
        if not icon * 2 // 3 <= x1 - x0 + 1 <= icon + 2:
            print(name, "is", x1 - x0 + 1, "pixels wide, not about", icon, file=sys.stderr)
            return 1
    pitch = cells[1][0] - cells[0][0]
    if abs((cells[2][0] - cells[1][0]) - pitch) > 2 * scale:
        print("New, Open and Save are not evenly spaced:", cells, file=sys.stderr)
        return 1
    # Each separator's gap, between the buttons either side, is wider than a button's
    # spacing and holds no ink.
    at = 0
    for b in buttons_list:
        if b:
            at += 1
            continue
        gap = cells[at][0] - cells[at - 1][1]
        if gap <= pitch - icon:
            print("no separator gap before", buttons[at], cells, file=sys.stderr)
            return 1
    # The view: nothing drawn, 5 pixels in from its edges, down to the status bar's band.
    for y in range(view_top + 5, height - int(40 * scale), 3):
        for x in range(5, width - 5, 3):
            if ink(pic.at(x, y)):
                print("the view has ink at", x, y, file=sys.stderr)
                return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 1.0))
