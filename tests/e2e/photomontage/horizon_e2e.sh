#!/usr/bin/env bash
# The photomontage's horizon drawing as a planner changes it, each run from the designer's
# Tools menu on the sample run with the full wire frame: Ctrl+H says it draws smoothly and
# draws the blue marker lines over the sky anti-aliased, where the plain drawing has only
# their own blue; Options > Projection > Plane draws the mesh over the ground and the
# turbines where the viewpoint puts them, and nothing is said.
#   horizon_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
first_start
run="$work/Sample/Photomontage/SMP01.QVV"
printf '3958 1\n' > "$work/full-values"
for name in plain smooth plane; do
  case $name in
    plain) commands="1" ;;
    smooth) commands="1 32882" ;;
    plane) commands="1 32862" ;;
  esac
  QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/full-values")" from_tools "$name" QvMontageR5 913 "$run" "$commands"
  expect_messages "$work/record-$name-QvDesignR5"
done
expect_messages "$work/record-plain-QvMontageR5"
expect_messages "$work/record-smooth-QvMontageR5" 'Using Gdiplus for graphics.'
expect_messages "$work/record-plane-QvMontageR5"
for name in plain smooth plane; do
  /usr/bin/python3 "$e2e_dir/photomontage/photomontage_frame.py" "$work/$name-QvMontageR5.png" \
    "$work/Sample/Photomontage/Photos/SMP01.jpg" "$work/Sample" ||
    fail "the $name window does not show the photograph with its turbines"
done
/usr/bin/python3 - "$work" <<'PY' || fail "the smooth marker lines or the plane projection are not drawn as they should be"
import sys
import numpy as np
from osgeo import gdal
def picture(name):
    return gdal.Open(f"{sys.argv[1]}/{name}-QvMontageR5.png").ReadAsArray()[:3].astype(int)
plain, smooth, plane = picture("plain"), picture("smooth"), picture("plane")
def marker_ink(a):
    # Between the identifiers and the rotors only the marker lines cross the sky, which
    # is alike along each row: ink is what differs from its row's median, pure where it is
    # the lines' own blue, soft where anti-aliasing blends it into the sky.
    band = a[:, 110:200, 5:360]
    ink = np.abs(band - np.median(band, axis=2, keepdims=True)).sum(axis=0) > 30
    r, g, b = band
    pure = ink & (b > 150) & (r < 80) & (g < 80)
    return int(pure.sum()), int((ink & ~pure).sum())
def mesh(a):
    r, g, b = a[:, 300:380, 5:570]
    return int(((r < 40) & (g < 40) & (b < 40)).sum())
(pure0, soft0), (pure1, soft1) = marker_ink(plain), marker_ink(smooth)
print(f"marker lines: {pure0} pure and {soft0} soft pixels plain, {pure1} and {soft1} smooth;"
      f" ground mesh {mesh(plain)} cylindrical, {mesh(plane)} plane")
sys.exit(0 if pure0 > 200 and soft0 * 10 < pure0 and soft1 > 200 and pure1 > 100
         and mesh(plain) > 2000 and mesh(plane) > 2000 else 1)
PY
echo "Horizon end-to-end test passed"
