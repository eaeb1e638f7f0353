#!/usr/bin/env bash
# The 3D program's messages for files it cannot read, as a planner meets them: a run file
# cut short, opened from the designer's Tools menu, says once that it is not a 3D file and
# that it ends before its data is complete, naming it; a run whose forest file is cut short
# says of the forest file, once, that it is not an object file and at which line it stops,
# and nothing more. No other kind's sentence comes with
# either, and the view shows no scene.
#   scene3d_messages_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
. "$(dirname "${BASH_SOURCE[0]}")/scene3d_data.sh"
e2e_run_limit=300
first_start
install_scene_data
designer_layout="$work/Sample/Layout1.QVL"
folder="$work/Sample/Quorvane3D"
run="$folder/3SMP001.qv3"
forest="$work/Sample/Objects/Forests/SMP001.qof"

# Cut in the middle of a line, as a copy that stopped short leaves it.
cut_short() { head -c $(( $(stat -c %s "$1") / 2 + 3 )) "$1" > "$2"; }

# One message: the kind's sentence once, why, and the file's path; no other kind's text.
#   expect_one_message <record> <sentence> <why> <path>
expect_one_message() {
  local rec=$1
  [ "$(wc -l < "$rec")" -eq 1 ] || fail "$(basename "$rec") holds not one message: $(cat "$rec")"
  [ "$(grep -o "or it has been corrupted" "$rec" | wc -l)" -eq 1 ] ||
    fail "$(basename "$rec") says more than one kind of file: $(cat "$rec")"
  grep -qF "$2" "$rec" || fail "$(basename "$rec") does not say: $2"
  grep -qF "$3" "$rec" || fail "$(basename "$rec") does not say why: $3"
  grep -qF "$4" "$rec" || fail "$(basename "$rec") does not name $4"
  ! grep -q "turbine geometry\|There is no error number set" "$rec" ||
    fail "$(basename "$rec") says what is not the case: $(cat "$rec")"
}

# The view of a run that did not open is the empty window's: no sky, no terrain.
expect_no_scene() {
  [ "$(pixels "$1" count 30 80 570 520 coloured)" = 0 ] || fail "$(basename "$1") shows a scene"
}

cut_short "$run" "$folder/Cut.qv3"
from_tools cut QvSceneR5 918 "$folder/Cut.qv3" ""
expect_messages "$work/record-cut-QvDesignR5"
expect_one_message "$work/record-cut-QvSceneR5" \
  "This is not a Quorvane 3D file or it has been corrupted." \
  "The file ends before its data is complete." "$folder/Cut.qv3"
expect_no_scene "$work/cut-QvSceneR5.png"

cp "$forest" "$work/forest.good"
cut_short "$work/forest.good" "$forest"
from_tools forest QvSceneR5 918 "$run" ""
cp "$work/forest.good" "$forest"
expect_messages "$work/record-forest-QvDesignR5"
expect_one_message "$work/record-forest-QvSceneR5" \
  "This is not a Quorvane object file or it has been corrupted." \
  "Failure caused by line:" "$forest"
expect_no_scene "$work/forest-QvSceneR5.png"
echo "3D program messages end-to-end test passed"
