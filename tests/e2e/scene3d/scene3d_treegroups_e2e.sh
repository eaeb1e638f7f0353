#!/usr/bin/env bash
# The 3D program's tree group manager as a planner uses it: Tools > Tree Group Manager on
# the sample project, New with a name and title, Select tree files with one of the tree
# data's pictures, Save and OK. The file is written in the tree data folder with that
# picture and title, nothing is said, and the frame is drawn again once the manager closes.
#   scene3d_treegroups_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
. "$(dirname "${BASH_SOURCE[0]}")/scene3d_data.sh"
first_start
install_scene_data
trees="$QV_USER_DATA_DIR/TreeData"

# Tree Group Manager, New (name and title typed, OK), Select tree files (the picture, then
# Close), Save, OK.
printf '%s\n' - "5103 Oaks" "5104 Oak trees" > "$work/values"
QV_CONTROL_VALUES="QvSceneR5=$(rel "$work/values")" \
  from_tools trees QvSceneR5 918 "" "32887,3580,1,3585,3582,1" \
  "$(printf '%s\n' "$(rel "$trees/Oak.png")" Cancel)"
expect_messages "$work/record-trees-QvDesignR5"
expect_messages "$work/record-trees-QvSceneR5"
group="$trees/Oaks.tgd"
[ -f "$group" ] || fail "the tree group manager wrote no Oaks.tgd: $(ls "$trees")"
head -c 200 "$group" | grep -q '^\[TREEGROUPDATA\]' || fail "Oaks.tgd is not a tree group file"
grep -q "Oak trees" "$group" || fail "Oaks.tgd does not carry the typed title"
grep -q "Oak.png" "$group" || fail "Oaks.tgd does not list the chosen picture"
[ -z "$(find "$trees" -maxdepth 1 -name '.Oaks.tgd.*')" ] || fail "a temporary file was left beside Oaks.tgd"
# The frame is drawn again once the manager has closed: the 3D window without a run.
python3 "$e2e_dir/scene3d/scene3d_frame.py" "$work/trees-QvSceneR5.png" ||
  fail "the 3D window is not drawn again after the tree group manager"
echo "3D tree group end-to-end test passed"
