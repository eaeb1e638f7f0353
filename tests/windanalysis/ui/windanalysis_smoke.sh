#!/usr/bin/env bash
# The wind analysis program started as a process of its own, offscreen, against a running
# designer with the sample project open, in a user settings scope of its own.
#   windanalysis_smoke.sh <QvDesignR5> <QvMastR5> <staged data folder>
set -u
designer=$1
mast=$2
data=$3
. "$(dirname "${BASH_SOURCE[0]}")/../../support/smoke.sh"
rm -rf "$work/Sample/WindData/Results" "$work/Sample/WindData/Dump"

expect_refused_alone "$mast" -qx 'Project must be opened first\\n'
start_designer_on_sample
for n in 1 2; do
  QV_MESSAGE_RECORD="$work/record-$n" QV_QUIT_AFTER_PAINT=1 timeout 60 "$mast"
  rc=$?
  [ $rc -eq 0 ] || fail "start $n ended with $rc"
done
for f in WindData WindData/Results WindData/Dump; do
  [ -d "$work/Sample/$f" ] || fail "no $f folder in the project"
done
# The sample's module folder was there: nothing said on either start.
[ ! -s "$work/record-1" ] || fail "the first start said something: $(cat "$work/record-1")"
[ ! -s "$work/record-2" ] || fail "the second start said something"
expect_automation_start_refused "$mast" "QvMast"
echo "Wind analysis smoke test passed"
