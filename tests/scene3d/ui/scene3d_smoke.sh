#!/usr/bin/env bash
# The 3D program started as a process of its own, offscreen, against a running designer
# with the sample project open, in a user settings scope of its own.
#   scene3d_smoke.sh <QvDesignR5> <QvSceneR5> <staged data folder>
set -u
designer=$1
scene=$2
data=$3
. "$(dirname "${BASH_SOURCE[0]}")/../../support/smoke.sh"

expect_refused_alone "$scene" -qx 'Project must be opened first\\n'
start_designer_on_sample
# The sample has its 3D folder: the folders it lacks are made without a word.
QV_MESSAGE_RECORD="$work/record-sample" QV_QUIT_AFTER_PAINT=1 timeout 60 "$scene"
rc=$?
[ $rc -eq 0 ] || fail "the start on the sample ended with $rc"
[ ! -s "$work/record-sample" ] || fail "the start on the sample said something"
for f in Objects/Models Photomontage; do
  [ -d "$work/Sample/$f" ] || fail "no $f folder in the project"
done
[ -d "$work/data/Profile/Codecs" ] || fail "no Profile/Codecs in the data folder"
# Without its 3D folder the project gets its folders, said once; Photomontage was there.
rm -rf "$work/Sample/Quorvane3D"
for n in 1 2; do
  QV_MESSAGE_RECORD="$work/record-$n" QV_QUIT_AFTER_PAINT=1 timeout 60 "$scene"
  rc=$?
  [ $rc -eq 0 ] || fail "start $n ended with $rc"
done
[ "$(grep -c "^This appears to be the first time that Quorvane 3D\\\\nhas been used" "$work/record-1")" = 1 ] ||
  fail "the first start did not say it made the folders"
grep -qF '\n\nPhotomontage\n' "$work/record-1" && fail "the first start named the Photomontage folder it found"
[ ! -s "$work/record-2" ] || fail "the second start said something"
expect_automation_start_refused "$scene" "QvScene"
echo "3D smoke test passed"
