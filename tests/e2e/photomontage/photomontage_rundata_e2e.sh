#!/usr/bin/env bash
# The photomontage run-data sheet as a planner uses it, after the start-up wire-frame
# choice each start makes: from the designer's Tools menu on the sample's run, Edit > Run
# Data shows "Photomontage Run Data" on its Files page with the run's layout and
# photograph; a new photograph angle typed there, OK, File > Save: the saved run holds the
# angle and every other line as it was. Ctrl+B's window split is kept for the next start.
#   photomontage_rundata_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
run="$work/Sample/Photomontage/SMP01.QVV"
first_start

# Every start with a viewpoints file in the module folder asks how the wire frame shows:
# between runs the view shows the terrain's full wire frame, its horizon only, or none,
# as answered, and the next start shows the last one kept; Cancel (after the full wire
# frame, with horizon only chosen) leaves the view as it was. The dialog says nothing;
# the lower slopes' lines are drawn only for the full wire frame. The label box with the
# viewpoint's title stands where the viewpoint's title position puts it, the view's bottom
# right corner: the view's region stops above it.
lower='2 300 300 350'
view='2 60 598 325'
title='356 336 592 348'
for answer in none:3957:1 full:3958:1 cancel:3959:2 horizon:3959:1; do
  IFS=: read -r name control button <<< "$answer"
  printf '%s 1\n' "$control" > "$work/wire-$name"
  QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/wire-$name")" from_tools "wire-$name" QvMontageR5 913 "" "$button"
  expect_messages "$work/record-wire-$name-QvMontageR5"
done
png() { echo "$work/wire-$1-QvMontageR5.png"; }
[ "$(pixels "$(png none)" count $view dark)" -eq 0 ] || fail "\"No wire frame\" still drew a wire frame"
# The title's line of text inside the box (the frame lies outside this row).
[ "$(pixels "$(png none)" count $title dark)" -gt 300 ] ||
  fail "the label box with the viewpoint's title is not at its title position, the view's bottom right"
full=$(pixels "$(png full)" count $lower dark)
[ "$full" -gt 300 ] || fail "the full wire frame does not draw the lower slopes ($full dark pixels)"
[ "$(pixels "$(png horizon)" count $lower dark)" -eq 0 ] || fail "\"horizon only\" drew the lower slopes"
horizon=$(pixels "$(png horizon)" topmost $view dark | wc -l)
[ "$horizon" -gt 500 ] || fail "\"horizon only\" does not draw the horizon across the view ($horizon columns)"
[ "$(pixels "$(png cancel)" count $lower dark)" -eq "$full" ] ||
  fail "Cancel on the start-up wire-frame dialog changed the view"
# Between runs the view shows the wind farm the viewpoints file lists: each of the
# layout's turbines has its blue marker line over the sky in the column its bearing from
# the file's viewpoint gives (the view 600 pixels wide, no designer layout open).
/usr/bin/python3 - "$(png full)" "$work/Sample" "$e2e_dir" <<'PY' || fail "the viewpoints file's turbines are not drawn between runs"
import math, os, sys
import numpy as np
from osgeo import gdal
sys.path.insert(0, sys.argv[3])
import samplefiles
a = gdal.Open(sys.argv[1]).ReadAsArray()[:3].astype(int)
vpt = os.path.join(sys.argv[2], "Photomontage", "SMP01.VPT")
layout = os.path.join(sys.argv[2], samplefiles.value(vpt, "QUORVANE", "LayoutFile"))
ve, vn = (float(samplefiles.value(vpt, "VIEWPOINT", k)) for k in ("ViewEasting", "ViewNorthing"))
d, angle = (float(samplefiles.value(vpt, "VIEWPOINT", k)) for k in ("ViewDirection", "ViewIncAngle"))
r, g, b = a[:, 100:170, :]
blue = (b > 150) & (r < 90) & (g < 90)
missing = []
for e, n, _ in samplefiles.locations(layout, "TURBINES"):
    x = 300 + ((math.degrees(math.atan2(e - ve, n - vn)) - d + 180) % 360 - 180) * 600 / angle
    ink = int(blue[:, max(int(x) - 4, 0):int(x) + 5].sum())
    print(f"turbine at {e:.0f} {n:.0f}: column {x:.1f}, {ink} blue pixels")
    if ink < 40:
        missing.append(round(x))
sys.exit(1 if missing else 0)
PY

# Ctrl+B, "side by side", OK: said to take effect at the next start and kept in the
# settings; the same choice again says and changes nothing.
from_tools split QvMontageR5 913 "" "1 32819 6821 1"
expect_messages "$work/record-split-QvMontageR5" 'Windows will be split side by side\nwhen Photomontage is restarted.'
grep -A1 -F '\QvMontageR5\SPLITWND]' "$work/user/registry.txt" | grep -qx 'SplitVert=1' ||
  fail "the window split was not kept in the settings"
from_tools split-again QvMontageR5 913 "" "1 32819 6821 1"
expect_messages "$work/record-split-again-QvMontageR5"
# The next start has the pane on the left and the view with the run's photograph to its
# right, the pane's 363 dialog units wide; View > Full Screen then leaves the pane one
# pixel and the view the rest.
printf '3957 1\n' > "$work/side-values"
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/side-values")" from_tools side QvMontageR5 913 "$run" "1"
expect_messages "$work/record-side-QvMontageR5"
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/side-values")" from_tools side-full QvMontageR5 913 "$run" "1 32832"
expect_messages "$work/record-side-full-QvMontageR5"
/usr/bin/python3 - "$work/side-QvMontageR5.png" "$work/side-full-QvMontageR5.png" \
  "$work/Sample/Photomontage/Photos/SMP01.jpg" <<'PY' || fail "the side-by-side split or full screen is not as the profile asks"
import sys
import numpy as np
from osgeo import gdal
side, full = (gdal.Open(p).ReadAsArray()[:3].astype(int) for p in sys.argv[1:3])
photo = gdal.Open(sys.argv[3]).ReadAsArray().astype(int)
sky = photo[:, 0, :].mean(axis=1)
def sky_columns(a, y0, y1):
    near = (np.abs(a[:, y0:y1, :] - sky[:, None, None]) <= 12).all(axis=0)
    return np.nonzero(near.any(axis=0))[0]
# The pane's 545 pixels at 96 pixels per inch on the left (the widgets' grey across a
# row between its fields), the view's white right of it, down the window's height.
row = side[:, 300, :]
grey = (row == 239).all(axis=0)
white = (row == 255).all(axis=0)
print(f"side by side: grey to column {np.argmin(grey)}, white from {np.argmax(white)}")
if not grey[:540].all() or not white[552:side.shape[2] - 5].all():
    sys.exit(1)
# Full screen: the window over the screen, no toolbar, the view from the window's left
# edge (the pane one pixel) to its right one.
h, w = full.shape[1:]
cols = sky_columns(full, 25, 60)
print(f"full screen {w}x{h}: sky in columns {cols.min() if cols.size else None}..{cols.max() if cols.size else None}")
if w <= side.shape[2] or not cols.size or cols.min() > 10 or cols.max() < w - 20:
    sys.exit(1)
PY
# Back to one above the other, which the checks below look for.
from_tools split-back QvMontageR5 913 "" "1 32819 6820 1"
expect_messages "$work/record-split-back-QvMontageR5" 'Windows will be split one above the other\nwhen Photomontage is restarted.'
grep -A1 -F '\QvMontageR5\SPLITWND]' "$work/user/registry.txt" | grep -qx 'SplitVert=0' ||
  fail "the window split back was not kept in the settings"

# The sheet left open on its Files page.
from_tools sheet QvMontageR5 913 "$run" "1 32789"
expect_messages "$work/record-sheet-QvDesignR5"
expect_messages "$work/record-sheet-QvMontageR5"
txt="$work/sheet-QvMontageR5.png.txt"
grep -q '^dialog 1 [0-9]* [0-9]* Photomontage Run Data$' "$txt" ||
  fail "Edit > Run Data did not show the run-data sheet: $(cat "$txt")"
layout=$(sample value "$run" GENERAL LayoutFile)
photo=$(sample value "$run" GENERAL PhotoFile | tr '\\' /)
for field in "3101 $layout" "3104 $photo" "3109 0"; do
  grep -qxF "control 1 $field" "$txt" || fail "the Files page does not show $field: $(cat "$txt")"
done
[ -f "$work/sheet-QvMontageR5.dialog1.png" ] || fail "no picture of the sheet"

# The sheet as loaded, its Sunlight page looked at (whose lighting choice puts a preset's
# values in), OK, then File > Save: the run is written as it was, and the view still shows
# the photograph with its turbines.
from_tools ok QvMontageR5 913 "$run" "1 32789 12324 1 57603"
expect_messages "$work/record-ok-QvDesignR5"
expect_messages "$work/record-ok-QvMontageR5"
grep -q $'\r$' "$run" || fail "the saved run lost its CR LF line ends"
stamps='^(DateRevised|TimeRevised|Version)='
diff <(tr -d '\r' < "$repo/samples/Sample/Photomontage/SMP01.QVV" | grep -Ev "$stamps") \
  <(tr -d '\r' < "$run" | grep -Ev "$stamps") > "$work/run.diff" ||
  fail "OK on the unchanged sheet changed the run: $(cat "$work/run.diff")"
/usr/bin/python3 "$e2e_dir/photomontage/photomontage_frame.py" "$work/ok-QvMontageR5.png" \
  "$work/Sample/Photomontage/Photos/SMP01.jpg" "$work/Sample" ||
  fail "the photomontage window after the sheet does not show the photograph with its turbines"

# A photograph angle typed on the Files page, OK, File > Save: the run holds the angle and
# the rest as it was, and the view shows the photograph turned (the top of the view, sky
# before, is no longer the photograph's there).
printf -- '-\n3109 7.5\n' > "$work/sheet-values"
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/sheet-values")" \
  from_tools edit QvMontageR5 913 "$run" "1 32789 1 57603"
expect_messages "$work/record-edit-QvDesignR5"
expect_messages "$work/record-edit-QvMontageR5"
[ "$(sample value "$run" GENERAL PhotoAngle)" = 7.50 ] ||
  fail "the saved run's photograph angle is not the one typed: $(sample value "$run" GENERAL PhotoAngle)"
diff <(tr -d '\r' < "$repo/samples/Sample/Photomontage/SMP01.QVV" | grep -Ev "$stamps|^PhotoAngle=") \
  <(tr -d '\r' < "$run" | grep -Ev "$stamps|^PhotoAngle=") > "$work/run.diff" ||
  fail "the save changed more of the run than the sheet did: $(cat "$work/run.diff")"
read -r r g b < <(pixels "$work/ok-QvMontageR5.png" at 300 62)
[ "$(pixels "$work/edit-QvMontageR5.png" has 300 62 300 62 "$r,$g,$b,30")" = 0 ] ||
  fail "the view does not show the photograph turned by the new angle"

# A run whose lighting is a preset's (weak sunlight) shows that preset's values on the
# Sunlight page as the run holds them.
cp "$run" "$work/SMP01.QVV.kept"
sed -i -e 's/^Ambient=.*/Ambient=                 75\r/' -e 's/^Diffuse=.*/Diffuse=                 15\r/' \
  -e 's/^Specular=.*/Specular=                50\r/' -e 's/^SunType=.*/SunType=                 2\r/' "$run"
from_tools weak QvMontageR5 913 "$run" "1 32789 12324"
expect_messages "$work/record-weak-QvMontageR5"
for field in "3144 75" "3145 20" "3146 15" "3147 50"; do
  grep -qxF "control 1 $field" "$work/weak-QvMontageR5.png.txt" ||
    fail "the Sunlight page does not show the run's $field: $(cat "$work/weak-QvMontageR5.png.txt")"
done
cp "$work/SMP01.QVV.kept" "$run"

echo "Photomontage run-data end-to-end test passed"
