"""Puts the end-to-end checks' folders on the module path: the shared helpers at the top
and each program's checks in its own folder import one another by name."""
import os
import sys

_top = os.path.dirname(os.path.abspath(__file__))
FOLDERS = [_top] + [os.path.join(_top, n) for n in sorted(os.listdir(_top))
                    if os.path.isdir(os.path.join(_top, n)) and not n.startswith((".", "__"))]
for _dir in FOLDERS:
    if _dir not in sys.path:
        sys.path.append(_dir)

if __name__ == "__main__":
    # The module path for the checks written inline in the scripts (e2e.sh exports it).
    print(os.pathsep.join(FOLDERS))
