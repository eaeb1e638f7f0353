#!/usr/bin/env bash
# The shadow flicker program started as a process of its own, offscreen, against a running
# designer with the sample project open, in a user settings scope of its own.
#   flicker_smoke.sh <QvDesignR5> <QvShadeR5> <staged data folder>
set -u
designer=$1
shade=$2
data=$3
. "$(dirname "${BASH_SOURCE[0]}")/../../support/smoke.sh"
rm -rf "$work/Sample/ShadowFlicker"

expect_refused_alone "$shade" -qx 'Project must be opened first\\n'
start_designer_on_sample
for n in 1 2; do
  QV_MESSAGE_RECORD="$work/record-$n" QV_QUIT_AFTER_PAINT=1 timeout 60 "$shade"
  rc=$?
  [ $rc -eq 0 ] || fail "start $n ended with $rc"
done
for f in ShadowFlicker ShadowFlicker/Results ShadowFlicker/Dump; do
  [ -d "$work/Sample/$f" ] || fail "no $f folder in the project"
done
[ "$(grep -c "^This appears to be the first time that ShadowFlicker has" "$work/record-1")" = 1 ] ||
  fail "the first start did not say it made the folders"
grep -qF '\n\nShadowFlicker Dump\n' "$work/record-1" || fail "the first-time message has no Dump line"
[ ! -s "$work/record-2" ] || fail "the second start said something"
expect_automation_start_refused "$shade" "QvShade"
echo "Shadow flicker smoke test passed"
