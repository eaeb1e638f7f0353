#!/usr/bin/env bash
# The 3D program as a planner starts it: from the designer's Tools menu on the sample
# project, the first time in a project without its folders (made and named once), then on
# the sample's 3D run: the run read and handed to the scene as the trace says, and the
# frame with its toolbar over the scene seen from the run's home viewpoint, the wind farm's
# turbines on the terrain.
#   scene3d_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
. "$(dirname "${BASH_SOURCE[0]}")/scene3d_data.sh"
# The runs draw the whole scene, some of them many frames: more time than the default beside
# the other tests.
e2e_run_limit=300
first_start
install_scene_data

# Tools > Quorvane 3D the first time in a project: the folders, said once.
cp -r "$work/Sample/Quorvane3D" "$work/Quorvane3D"
rm -rf "$work/Sample/Quorvane3D" "$work/Sample/Photomontage"
from_tools first QvSceneR5 918 "" ""
expect_messages "$work/record-first-QvDesignR5"
rec="$work/record-first-QvSceneR5"
[ "$(grep -c '^This appears to be the first time that Quorvane 3D\\nhas been used' "$rec")" = 1 ] ||
  fail "the first start did not say it made the folders"
for f in Quorvane3D Terrain Objects Objects/Forests Objects/Trees Objects/Hedges Objects/Models \
         Photomontage; do
  [ -d "$work/Sample/$f" ] || fail "no $f folder in the project"
  grep -qF "\\n\\n$(basename "$f")\\n" "$rec" || fail "the first-time message does not name $f"
done
from_tools second QvSceneR5 918 "" ""
expect_messages "$work/record-second-QvSceneR5"
python3 "$e2e_dir/scene3d/scene3d_frame.py" "$work/second-QvSceneR5.png" ||
  fail "the 3D window without a run is not as drawn at scale 1"
# The suite has no terrain-database program, and the Tools menu does not offer it.
tools=$(grep -P '^menu &Tools\t' "$work/second-QvSceneR5.png.txt" | cut -f2)
[ "$tools" = "Tree &Group Manager..." ] || fail "the Tools menu offers: $tools"

# The sample's run opened with File > Open: nothing said, the trace tells the run was read,
# handed to the scene and loaded into the viewer, and the view shows the sky in the run's
# colours above the terrain, as seen from the home viewpoint, with the control panel's pan
# panel at the bottom centre. A second File > Open, of a run outside the project folder, is
# asked about and cancelled: the sample's run stays open and shown.
rm -rf "$work/Sample/Quorvane3D"
cp -r "$work/Quorvane3D" "$work/Sample/Quorvane3D"
run="$work/Sample/Quorvane3D/3SMP001.qv3"
mkdir -p "$work/Outside"
cp "$run" "$work/Outside/3OUT.qv3"
printf 'Cancel\n' > "$work/script-cancel"
QV_MESSAGE_SCRIPT="QvDesignR5=$(rel "$QV_MESSAGE_SCRIPT");QvSceneR5=$(rel "$work/script-cancel")" \
  from_tools open QvSceneR5 918 "$run" 57601 "$(rel "$work/Outside/3OUT.qv3")"
expect_messages "$work/record-open-QvDesignR5"
rec="$work/record-open-QvSceneR5"
[ "$(wc -l < "$rec")" = 1 ] && grep -q '3OUT.qv3\\n\\nis not from the project folder - Continue?$' "$rec" ||
  fail "the run outside the project was not asked about once: $(cat "$rec")"
grep -q "CQvSceneR5Doc::OnOpenDocument() - Quorvane 3D file opened" "$work/stderr-open" ||
  fail "the trace does not say the run was opened"
grep -q "CQvSceneR5Doc::OnOpenDocument() - Model loaded from Quorvane 3D file" "$work/stderr-open" ||
  fail "the trace does not say the model was loaded"
grep -q "COSGView::Load3DModel() - m_bModelLoaded successful" "$work/stderr-open" ||
  fail "the trace does not say the scene was loaded into the viewer"
check_scene_view "$work/open-QvSceneR5.png" "$run" ||
  fail "the 3D view does not show the sky above the terrain and the control panel"
# The run's wind farm: each turbine of its layout, of the run's turbine type, stands on the
# terrain where the home viewpoint sees it. The run's names are relative to the project, the
# terrain run's height file to the data folder.
stored() { printf '%s/%s' "$1" "$(printf '%s' "$2" | tr '\\' / | sed 's|^\./||')"; }
tdbrun=$(stored "$work/Sample" "$(sample value "$run" TDB TDBFile)")
python3 "$e2e_dir/scene3d/scene3d_turbines.py" "$work/open-QvSceneR5.png" "$run" "$tdbrun" \
  "$(stored "$work/Sample" "$(sample value "$run" QUORVANE LayoutFile)")" \
  "$(stored "$work/Sample" "$(sample value "$run" QUORVANE TurbineFile)")" \
  "$(stored "$work" "$(sample value "$tdbrun" HEIGHTDATA HeightFile)")" ||
  fail "the 3D view does not show the run's turbines"

# View > Screen Capture on the run to a PNG named in the file choice: written without a
# message, the view as the window then shows it, but with the control panel hidden for the
# capture and shown again afterwards.
from_tools capture QvSceneR5 918 "$run" 32935 "$(rel "$work/capture.png")"
expect_messages "$work/record-capture-QvSceneR5"
[ -f "$work/capture.png" ] || fail "View > Screen Capture wrote no file"
python3 "$e2e_dir/scene3d/scene3d_capture.py" "$work/capture.png" "$work/capture-QvSceneR5.png" "$run" "$tdbrun" \
  "$(stored "$work/Sample" "$(sample value "$run" QUORVANE LayoutFile)")" \
  "$(stored "$work/Sample" "$(sample value "$run" QUORVANE TurbineFile)")" \
  "$(stored "$work" "$(sample value "$tdbrun" HEIGHTDATA HeightFile)")" \
  "$(dirname "$designer")/QvSceneControl.dat" ||
  fail "the screen capture is not the view without its control panel"
check_scene_view "$work/capture-QvSceneR5.png" "$run" ||
  fail "the control panel is not shown again after the screen capture"
# The sample's flight made an open path that ends on the home viewpoint, along its heading,
# and played through the video bar: Play, Pause and End put the camera on the path's end,
# 150 m above the ground and looking 10 degrees down as the path says, and the turbines
# stand where a camera of those values sees them.
qva="$work/Sample/Quorvane3D/ASMP001.qva"
python3 - "$qva" "$(sample value "$run" HOMEVIEWPOINT East)" "$(sample value "$run" HOMEVIEWPOINT North)" \
  "$(sample value "$run" HOMEVIEWPOINT Direction)" <<'PY' || fail "the sample's animation file could not be rewritten"
import math, sys
path, east, north, heading = sys.argv[1], *map(float, sys.argv[2:])
h = math.radians(heading)
start = (east - 600 * math.sin(h), north - 600 * math.cos(h))
out, points = [], 0
for line in open(path, encoding="latin-1", newline="").read().split("\r\n"):
    key = line.partition("=")[0].strip()
    if key == "Point":
        points += 1
        if points > 2:
            continue
        e, n = start if points == 1 else (east, north)
        line = "Point=%30.2f %11.2f" % (e, n)
    elif key == "NoOfPoints":
        line = "NoOfPoints=               2"
    elif key == "Continuous":
        line = "Continuous=              0"
    out.append(line)
open(path, "w", encoding="latin-1", newline="").write("\r\n".join(out))
PY
from_tools play QvSceneR5 918 "$run" "32790 3600 3604 3603" "$(rel "$qva")"
expect_messages "$work/record-play-QvSceneR5"
grep -q "Animation file opened" "$work/stderr-play" || fail "the trace does not say the animation file was opened"
# The same camera as a run's home viewpoint, drawn without the animation, shows the same
# landscape above the control panel (hidden while the path plays); the animation file is
# opened there too, the video bar staying hidden until View > Animation shows it.
awk 'BEGIN { ORS = "" } /^\[HOMEVIEWPOINT\]/ { home = 1 } /^\[ENDHOMEVIEWPOINT\]/ { home = 0 }
     home && /^EyeHeight=/ { sub(/40\.00/, "150.00") } home && /^Pitch=/ { sub(/0\.00/, "-10.00") }
     { print $0 "\n" }' "$run" > "$work/Sample/Quorvane3D/3SMP009.qv3"
grep -q "^Pitch=  *-10.00" "$work/Sample/Quorvane3D/3SMP009.qv3" || fail "the played camera's run copy was not made"
from_tools still QvSceneR5 918 "$work/Sample/Quorvane3D/3SMP009.qv3" "32790 57664" "$(rel "$qva")"
# Help > About names the OpenGL version the start-up measured, above 1 under Mesa.
gl=$(sed -n 's/.*OpenGL version used on graphics card = \([0-9]*\.[0-9][0-9][0-9]\)$/\1/p' "$work/record-still-QvSceneR5")
[ -n "$gl" ] && python3 -c "import sys; sys.exit(0 if float('$gl') > 1.0 else 1)" ||
  fail "the about box does not give the OpenGL version: $(cat "$work/record-still-QvSceneR5")"
E2E_DIR="$e2e_dir" python3 - "$work/play-QvSceneR5.png" "$work/still-QvSceneR5.png" <<'PY' ||
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from pixels import Picture
a, b = Picture(sys.argv[1]), Picture(sys.argv[2])
w, h = a.notes["window"][:2]
# The view's rows below the toolbar and above the panel, which starts at a third up.
rows = range(70, 70 + (h - 70) * 5 // 10)
same = total = 0
for y in rows:
    for x in range(4, w - 4, 2):
        total += 1
        same += max(abs(p - q) for p, q in zip(a.at(x, y), b.at(x, y))) <= 12
print("played and still views alike in %d of %d pixels" % (same, total))
sys.exit(0 if same >= 0.97 * total else 1)
PY
  fail "the played animation's end is not the view from its end point"

# The sample's forest lies just right of the home view: the run turned towards it (its home
# heading 62° in place of 46.4°) shows the forest's trees inside its projected outline.
awk 'BEGIN { ORS = "" } /^\[HOMEVIEWPOINT\]/ { home = 1 } /^\[ENDHOMEVIEWPOINT\]/ { home = 0 }
     home && /^Direction=/ { sub(/46\.40/, "62.00") } { print $0 "\n" }' "$run" > "$work/forest.qv3"
grep -q "^Direction=  *62.00" "$work/forest.qv3" || fail "the run's home heading was not turned"
cp "$work/forest.qv3" "$run"
from_tools forest QvSceneR5 918 "$run" ""
expect_messages "$work/record-forest-QvSceneR5"
grep -q "COSGData::CreateScene() - CreateForests() done" "$work/stderr-forest" ||
  fail "the trace does not say the forests were built"
python3 "$e2e_dir/scene3d/scene3d_forest.py" "$work/forest-QvSceneR5.png" "$run" "$tdbrun" \
  "$(stored "$work" "$(sample value "$tdbrun" HEIGHTDATA HeightFile)")" \
  "$(stored "$work/Sample" "$(sample value "$run" OBJECTS File)")" ||
  fail "the 3D view does not show the sample's forest"

# Edit > Run Data, left open, shows the sheet on the run's terrain run.
from_tools sheet QvSceneR5 918 "$run" 32772
expect_messages "$work/record-sheet-QvSceneR5"
txt="$work/sheet-QvSceneR5.png.txt"
grep -q '^dialog 1 [0-9]* [0-9]* Quorvane 3D Run Data$' "$txt" ||
  fail "Edit > Run Data did not show the run-data sheet"
tdb=$(sample value "$run" TDB TDBFile)
grep -qxF "control 1 3139 $tdb" "$txt" || fail "the sheet does not show the run's terrain run $tdb"

echo "3D end-to-end test passed"
