#!/usr/bin/env bash
# Recording with the video bar hidden, as View > Record Animation (R) starts it from the
# menu: the sample's animation file opened, the video named and its frame rate typed; the
# bars stay as they were, so the view keeps the size the video was given, and the window
# after the recording shows a view of the video's own width and height. File > Print Setup
# is never enabled in the 3D program: the scripted run finds it disabled and goes on. The
# run's object files lie in the object folders the program makes.
#   scene3d_record_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
. "$(dirname "${BASH_SOURCE[0]}")/scene3d_data.sh"
e2e_run_limit=360
first_start
install_scene_data
run="$work/Sample/Quorvane3D/3SMP001.qv3"
qva="$work/Sample/Quorvane3D/ASMP001.qva"
avi="$work/Sample/Quorvane3D/REC001.avi"
printf -- '3770 2\n' > "$work/fps-values"
QV_CONTROL_VALUES="QvSceneR5=$(rel "$work/fps-values")" \
  from_tools record QvSceneR5 918 "$run" "57606 32790 3605 1" "$(rel "$qva")
$(rel "$work/Sample/Quorvane3D/REC001")"
expect_messages "$work/record-record-QvDesignR5"
expect_messages "$work/record-record-QvSceneR5" "Recording finished"
grep -q "command 57606 is disabled" "$work/stderr-record" || fail "File > Print Setup is not disabled"
[ -f "$avi" ] || fail "no video REC001.avi"
IFS=, read -r width height count < <(ffprobe -v error -count_frames -select_streams v:0 \
  -show_entries stream=width,height,nb_read_frames -of csv=p=0 "$avi")
[ "${count:-0}" -gt 10 ] || fail "the video has ${count:-no} frames"
# The view in the window after the recording: the scene's rows and columns from the sky at
# the top to the bar below, along the left edge and across a row of the sky.
E2E_DIR=$e2e_dir python3 - "$work/record-QvSceneR5.png" "$width" "$height" <<'PY' ||
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from pixels import Picture
p, w, h = Picture(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
p.at(0, 0)  # reads the picture and its size
def scene(c):
    r, g, b = c[:3]
    return (b > r and b > g) or (g > r + 20 and g > b + 20)
rows = [y for y in range(p.height) if scene(p.at(3, y))]
top, bottom = rows[0], rows[-1]
assert all(scene(p.at(3, y)) for y in range(top, bottom + 1)), "the view's left edge is broken"
cols = [x for x in range(p.width) if scene(p.at(x, top + 2))]
print("view %dx%d in the window, video %dx%d" % (cols[-1] - cols[0] + 1, bottom - top + 1, w, h))
assert bottom - top + 1 == h and cols[-1] - cols[0] + 1 == w, "the view is not the video's size"
PY
  fail "the view after the recording is not the size the video was recorded at"
# The run's object files lie in the object folders the program makes in the project, not in
# a second tree of its own under the 3D folder.
n=0
for f in $(sed -n '/^\[OBJECTS\]/,/^\[ENDOBJECTS\]/s/^File= *//p' "$run" | tr -d '\r' | tr '\\' /); do
  n=$((n + 1))
  case $f in
    ./Objects/Forests/*.qof | ./Objects/Trees/*.qot | ./Objects/Hedges/*.qoh | ./Objects/Models/*.qom) ;;
    *) fail "the run's object file $f is not in the project's object folders" ;;
  esac
  [ -f "$work/Sample/$f" ] || fail "the run's object file $f is missing"
done
[ "$n" -ge 3 ] || fail "the run names $n object files"
echo "3D recording end-to-end test passed"
