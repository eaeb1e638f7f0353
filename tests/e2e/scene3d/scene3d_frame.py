#!/usr/bin/env python3
"""Checks the 3D program's window as saved at a scale (1 unless given): a toolbar of New,
Open, Save, Full Screen, the view's tools (Zoom, Fit, Distance and angle, Go to), Capture
and Help Topics, the groups apart, each with ink in its cell, and an empty view, as the wind-flow
window is checked.

  scene3d_frame.py PNG [SCALE]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from zederazo_frame import main  # noqa: E402

BUTTONS = ["New", "Open", "Save", 0, "Full Screen", 0, "Zoom", "Fit", "Distance", "Go to", 0, "Capture", 0, "Help Topics"]

if __name__ == "__main__":
    sys.exit(main(sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 1.0, BUTTONS))
