#!/usr/bin/env bash
# The 3D view follows the camera at once, as a planner steers it: on the sample's run a drag
# with the left button in the view moves the camera, View > Statistics (F3) shows the frame
# figures in the control panel, and the present view kept as a viewpoint (Edit > Viewpoints >
# Add in a new viewpoint file) gives the camera the view bar then showed. The window saved
# after the drag shows that camera's picture: the same run with its home viewpoint set to
# those values draws the same landscape, and it is not the picture of the home viewpoint.
# Plan > Show Plan View draws the whole terrain at once, its tiles paged in.
#   scene3d_redraw_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
. "$(dirname "${BASH_SOURCE[0]}")/scene3d_data.sh"
e2e_run_limit=240
first_start
install_scene_data
run="$work/Sample/Quorvane3D/3SMP001.qv3"

from_tools home QvSceneR5 918 "$run" ""
expect_messages "$work/record-home-QvSceneR5"

# A new viewpoint file (its dialog's name and title typed, OK), the drag, the present view
# added (Yes) and the file saved, then the statistics: nothing but the drag itself draws
# the frames that move the camera before the view is kept.
printf -- '5103 VSMP002\n5104 After a drag\n' > "$work/vpt-values"
printf 'OK\nYes\n' > "$work/script-drag"
QV_MESSAGE_SCRIPT="QvDesignR5=$(rel "$QV_MESSAGE_SCRIPT");QvSceneR5=$(rel "$work/script-drag")" \
  QV_CONTROL_VALUES="QvSceneR5=$(rel "$work/vpt-values")" \
  from_tools drag QvSceneR5 918 "$run" "32783 1 drag:300:200:380:180 32824 32786 32850"
expect_messages "$work/record-drag-QvDesignR5"
vpt="$work/Sample/Photomontage/VSMP002.VPT"
[ -f "$vpt" ] || fail "the viewpoint file of the present view was not written"
v() { sample value "$vpt" VIEWPOINT "$1"; }
east=$(v ViewEasting) north=$(v ViewNorthing) height=$(v ViewEyeHeight) heading=$(v ViewDirection)
angle=$(v ViewIncAngle) pitch=$(v ViewPitch)
python3 -c "import sys; sys.exit(0 if abs($east - 410600) + abs($north - 5610900) + abs($heading - 46.4) > 5 else 1)" ||
  fail "the drag did not move the camera from its home: $east $north $heading"

# The run copied with that camera as its home viewpoint, drawn without statistics.
awk -v e="$east" -v n="$north" -v h="$height" -v d="$heading" -v a="$angle" -v p="$pitch" '
  BEGIN { ORS = "" } /^\[HOMEVIEWPOINT\]/ { home = 1 } /^\[ENDHOMEVIEWPOINT\]/ { home = 0 }
  function put(key, val) { $0 = sprintf("%-25s%.2f\r", key "=", val) }
  home && /^East=/ { put("East", e) } home && /^North=/ { put("North", n) }
  home && /^EyeHeight=/ { put("EyeHeight", h) } home && /^IncAngle=/ { put("IncAngle", a) }
  home && /^Direction=/ { put("Direction", d) } home && /^Pitch=/ { put("Pitch", p) }
  { print $0 "\n" }' "$run" > "$work/Sample/Quorvane3D/3SMP008.qv3"
grep -q "^Direction=  *$heading" "$work/Sample/Quorvane3D/3SMP008.qv3" || fail "the dragged camera's run copy was not made"
from_tools still QvSceneR5 918 "$work/Sample/Quorvane3D/3SMP008.qv3" ""
expect_messages "$work/record-still-QvSceneR5"

E2E_DIR="$e2e_dir" python3 - "$work/drag-QvSceneR5.png" "$work/still-QvSceneR5.png" "$work/home-QvSceneR5.png" <<'PY' ||
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from pixels import Picture
drag, still, home = (Picture(p) for p in sys.argv[1:4])
w, h = drag.notes["window"][:2]
# The view's rows below the toolbar and above the control panel, which starts at a third up.
rows = range(70, 70 + (h - 70) * 5 // 10)
def alike(a, b):
    same = total = 0
    for y in rows:
        for x in range(4, w - 4, 2):
            total += 1
            same += max(abs(p - q) for p, q in zip(a.at(x, y), b.at(x, y))) <= 12
    return same / total
print("dragged and still views alike in %.3f, dragged and home in %.3f" % (alike(drag, still), alike(drag, home)))
# The sky above the horizon is much the same from both places: the turbines and the
# horizon's line make the difference (0.97 of the rows alike when measured).
assert alike(drag, still) >= 0.99, "the window after the drag does not show the camera's view"
assert alike(drag, home) < 0.985, "the window after the drag still shows the home view"
# The statistics: yellow text right of the panel's middle in the bottom third, none without.
def yellow(p):
    return sum(1 for y in range(h * 2 // 3, h) for x in range(w // 2, w)
               if p.at(x, y)[0] > 190 and p.at(x, y)[1] > 190 and p.at(x, y)[2] < 90)
print("statistics text pixels: %d after F3, %d without" % (yellow(drag), yellow(still)))
assert yellow(drag) >= 40 and yellow(still) == 0, "the statistics are not shown in the control panel"
PY
  fail "the 3D view did not follow the drag or show the statistics"
# Plan > Show Plan View shows the whole terrain at once: down the middle of the view no pixel
# of the viewer's clear colour, where a tile had not yet paged in.
from_tools plan QvSceneR5 918 "$run" 32871
expect_messages "$work/record-plan-QvSceneR5"
E2E_DIR="$e2e_dir" python3 - "$work/plan-QvSceneR5.png" <<'PY' || fail "the plan view shows the terrain with tiles missing"
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from pixels import Picture
p = Picture(sys.argv[1])
w, h = p.notes["window"][:2]
clear = [(x, y) for y in range(70, h - 40) for x in range(w // 2 - 40, w // 2 + 40, 4)
         if all(abs(a - b) <= 3 for a, b in zip(p.at(x, y), (51, 51, 102)))]
print("clear-colour pixels down the plan view's middle: %d" % len(clear))
assert not clear, clear[:5]
PY
echo "3D redraw end-to-end test passed"
