#!/usr/bin/env bash
# The object files of a kind as a planner reaches them: the designer starts the 3D program on
# the sample's 3D run, Edit > Forests > Properties... lists the run's forest files, and Close
# ends the list without a question. Nothing is said, the run file keeps its forest file and
# the view still shows the sky above the terrain.
#   scene3d_objectfiles_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
. "$(dirname "${BASH_SOURCE[0]}")/scene3d_data.sh"
e2e_run_limit=300
first_start
install_scene_data
from_tools first QvSceneR5 918 "" ""

run="$work/Sample/Quorvane3D/3SMP001.qv3"
cp "$run" "$work/run-before"
# Edit > Forests > Properties..., then the list's Close.
from_tools list QvSceneR5 918 "$run" "32814 2" ""
expect_messages "$work/record-list-QvDesignR5"
expect_messages "$work/record-list-QvSceneR5"
cmp -s "$run" "$work/run-before" || fail "closing the forest file list changed the run file"
check_scene_view "$work/list-QvSceneR5.png" "$run" ||
  fail "the 3D view does not show the sky above the terrain after the forest file list"
echo "3D object files end-to-end test passed"
