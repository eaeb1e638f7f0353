#!/usr/bin/env python3
"""Checks the shadow flicker window as saved at a scale (1 unless given): a toolbar of the
size index's icons (New, Open, Save | Print | first, previous, next and last window | Help
Topics), each with ink in its cell and none in the separators' gaps, and an empty view.

  flicker_frame.py PNG [SCALE]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import e2epaths  # noqa: E402,F401
from zederazo_frame import main  # noqa: E402

# The toolbar's commands, 0 a separator.
BUTTONS = ["New", "Open", "Save", 0, "Print", 0, "First window", "Previous window",
           "Next window", "Last window", 0, "Help Topics"]

if __name__ == "__main__":
    sys.exit(main(sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 1.0, BUTTONS))
