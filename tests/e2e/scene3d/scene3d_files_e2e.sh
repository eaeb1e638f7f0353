#!/usr/bin/env bash
# The 3D program's run files and window as a planner uses them, started from the designer's
# Tools menu on the sample project with its layout open: View > Full Screen on the sample's
# run, View > Viewbar and View > Videobar, File > New named in the new-file dialog and set up
# on the run-data sheet, and File > Save As a new run of the 3D folder.
#   scene3d_files_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
. "$(dirname "${BASH_SOURCE[0]}")/scene3d_data.sh"
e2e_run_limit=300
first_start
install_scene_data
designer_layout="$work/Sample/Layout1.QVL"
run="$work/Sample/Quorvane3D/3SMP001.qv3"
horizon=$(sample value "$run" SKY ColourHorizon)
overhead=$(sample value "$run" SKY ColourOverhead)

# The sample's run in its window, then View > Full Screen: the view alone covers the screen,
# no menu, tool bar, view bar or status bar above or below it, and the control panel hidden.
from_tools window QvSceneR5 918 "$run" ""
expect_messages "$work/record-window-QvSceneR5"
from_tools full QvSceneR5 918 "$run" 32845
expect_messages "$work/record-full-QvSceneR5"
E2E_DIR="$e2e_dir" python3 - "$work/window-QvSceneR5.png" "$work/full-QvSceneR5.png" "$horizon" "$overhead" \
  "$(sample value "$run" HOMEVIEWPOINT Pitch)" "$(sample value "$run" HOMEVIEWPOINT IncAngle)" \
  "$(dirname "$designer")/QvSceneControl.dat" <<'PY' || fail "full screen does not show the view alone over the screen"
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from pixels import Picture
import scene3d_view as sv
window, full = Picture(sys.argv[1]), Picture(sys.argv[2])
horizon, overhead = sv.rgb(sys.argv[3]), sv.rgb(sys.argv[4])
sky = sv.sky_test(horizon, overhead)
ww, wh = window.notes["window"][:2]
fw, fh = full.notes["window"][:2]
print("window %d x %d, full screen %d x %d" % (ww, wh, fw, fh))
if fw <= ww or fh <= wh:
    sys.exit("the full-screen window is not larger than the framed one")
# No menu or tool bar: the first rows are sky, where the framed window has its bars.
def share(pic, w, rows):
    cells = [pic.at(x, y) for y in rows for x in range(10, w - 10, 16)]
    return sum(map(sky, cells)) / len(cells)
top, framed = share(full, fw, range(1, 20, 3)), share(window, ww, range(1, 20, 3))
print("sky in %.3f of full screen's first rows, %.3f of the framed window's" % (top, framed))
if top < 0.95 or framed > 0.25:
    sys.exit("the full-screen window's first rows are not the sky")
# The terrain down to the last row (no view bar or status bar), and none of the control
# panel's buttons where the panel stands in the framed window's view.
if not sum(sv.terrain(full.at(x, fh - 2)) for x in range(2, fw - 2, 7)) > 0.9 * len(range(2, fw - 2, 7)):
    sys.exit("the last row of the full-screen window is not the terrain")
panel = sv.pan_panel(sys.argv[7])
left, top_row, right, bottom = sv.view_bounds(window, sky)
def shown(pic, mid, bottom):
    return sum(all(abs(a - b) <= 3 for a, b in zip(want, got))
               for _, _, _, want, got in sv.panel_buttons(pic, panel, mid, bottom))
buttons = len(panel[3])
framed_buttons = shown(window, left + (right - left + 1) // 2, bottom)
full_buttons = shown(full, fw // 2, fh - 2)
print("panel buttons shown: %d of %d framed, %d in full screen" % (framed_buttons, buttons, full_buttons))
sys.exit(0 if framed_buttons == buttons and full_buttons == 0 else "the control panel is not hidden in full screen")
PY

# View > Viewbar and View > Videobar: the view bar (the camera's E, N, Dir, Ang, Ht and Pitch
# fields, white, at the foot of the window: the status bar is hidden) goes, and the video
# bar (Begin, the path's slider, End, Stop, Pause, Play) takes its place there.
from_tools bars QvSceneR5 918 "$run" "32846 32847"
expect_messages "$work/record-bars-QvSceneR5"
E2E_DIR="$e2e_dir" python3 - "$work/window-QvSceneR5.png" "$work/bars-QvSceneR5.png" <<'PY' ||
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from pixels import Picture
plain, bars = Picture(sys.argv[1]), Picture(sys.argv[2])
def strip(pic):
    # The bar's rows: below the view, at the window's foot (the status bar is hidden).
    w, h = pic.notes["window"][:2]
    return [[pic.at(x, y) for x in range(w)] for y in range(h - 26, h)]
def white(rows):
    return sum(1 for row in rows for c in row if min(c) >= 250)
def longest(rows):
    # The longest stretch of a row away from the bar's own colour: the slider's groove.
    best = 0
    for row in rows:
        ground, run = row[3], 0
        for c in row:
            run = run + 1 if max(abs(a - b) for a, b in zip(c, ground)) > 12 else 0
            best = max(best, run)
    return best
p, b = strip(plain), strip(bars)
print("bar strip: %d white pixels and a longest stretch of %d in the plain window, "
      "%d and %d with the bars switched" % (white(p), longest(p), white(b), longest(b)))
if white(p) < 2000 or longest(p) > 150:
    sys.exit("the plain window shows no view bar at its foot")
if white(b) * 20 > white(p):
    sys.exit("the view bar's fields are still shown")
if longest(b) < 200:
    sys.exit("no video bar with its slider at the foot of the window")
PY
  fail "View > Viewbar and View > Videobar do not swap the view bar for the video bar"

# File > New: the next name of the 3D folder typed into the new-file dialog with a title, the
# run-data sheet's terrain run typed on its first page, OK: the run is written from the
# designer's layout, opened, and the view shows its sky above the terrain.
new="$work/Sample/Quorvane3D/3SMP002.qv3"
tdb=$(sample value "$run" TDB TDBFile)
printf '%s\n' "5103 3SMP002" "5104 A planner's new run" - "3139 $tdb" > "$work/new-values"
QV_CONTROL_VALUES="QvSceneR5=$(rel "$work/new-values")" \
  from_tools new QvSceneR5 918 "" "57600 1 1"
expect_messages "$work/record-new-QvDesignR5"
[ -f "$new" ] || fail "File > New wrote no 3SMP002.qv3: $(cat "$work/record-new-QvSceneR5")"
grep -q "^Title=  *A planner's new run"$'\r'"\$" "$new" || fail "the new run does not carry the title typed"
grep -qi "^LayoutFile=.*Layout1.QVL"$'\r'"\$" "$new" || fail "the new run does not take the designer's layout"
grep -q "CQvSceneR5Doc::OnOpenDocument() - Model loaded from Quorvane 3D file" "$work/stderr-new" ||
  fail "the new run was not opened into the scene"
# Only the Terrain page's word on the home viewpoint it placed on the new run's terrain.
expect_messages "$work/record-new-QvSceneR5" \
  "The home viewpoint and target have been set.\\n\\nThe target is at the centre of the region and the\\nviewpoint is between the target and the south edge."
# The camera stands low among the turbines there: their blades cross the sky, so the view is
# checked by shares, sky over its top fifth and terrain beside the panel at its foot.
E2E_DIR="$e2e_dir" python3 - "$work/new-QvSceneR5.png" "$(sample value "$new" SKY ColourHorizon)" \
  "$(sample value "$new" SKY ColourOverhead)" <<'PY' || fail "the new run's view does not show its sky above the terrain"
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from pixels import Picture
import scene3d_view as sv
pic = Picture(sys.argv[1])
sky = sv.sky_test(sv.rgb(sys.argv[2]), sv.rgb(sys.argv[3]))
left, top, right, bottom = sv.view_bounds(pic, sky)
w, h = right - left + 1, bottom - top + 1
upper = [pic.at(x, y) for y in range(top + 2, top + h // 5, 4) for x in range(left + 2, right - 1, 8)]
lower = [pic.at(x, y) for y in range(bottom - h // 4, bottom - 2, 4)
         for x in list(range(left + 2, left + w // 4, 8)) + list(range(right - w // 4, right - 1, 8))]
skies, ground = sum(map(sky, upper)) / len(upper), sum(map(sv.terrain, lower)) / len(lower)
print("new run: sky in %.3f of the view's top fifth, terrain in %.3f beside the panel" % (skies, ground))
sys.exit(0 if skies > 0.9 and ground > 0.9 else 1)
PY

# File > Save As, Yes: a new run file named in the new-file dialog; the sample's run is
# written there with the title typed and opened from there, the sample's own file untouched.
before=$(md5sum < "$run")
printf 'Yes\n' > "$work/saveas-answers"
printf '%s\n' "5103 3SMP007" "5104 Seen again" > "$work/saveas-values"
QV_MESSAGE_SCRIPT="QvSceneR5=$(rel "$work/saveas-answers");$(rel "$QV_MESSAGE_SCRIPT")" \
  QV_CONTROL_VALUES="QvSceneR5=$(rel "$work/saveas-values")" \
  from_tools saveas QvSceneR5 918 "$run" "57604 1"
expect_messages "$work/record-saveas-QvDesignR5"
expect_messages "$work/record-saveas-QvSceneR5" \
  "Do you wish to create a new Quorvane 3D run file?\\n\\nIf you answer No the standard File Save As dialog will start."
saved="$work/Sample/Quorvane3D/3SMP007.qv3"
[ -f "$saved" ] || fail "Save As wrote no 3SMP007.qv3"
grep -q "^Title=  *Seen again"$'\r'"\$" "$saved" || fail "the saved run does not carry the title typed"
[ "$(md5sum < "$run")" = "$before" ] || fail "Save As changed the sample's own run"
grep -q "QvScene run file  : .*3SMP007.qv3" "$work/stderr-saveas" || fail "the saved run was not opened from its new file"
check_scene_view "$work/saveas-QvSceneR5.png" "$run" ||
  fail "the run saved under its new name does not show the sample's view"

echo "3D files end-to-end test passed"
