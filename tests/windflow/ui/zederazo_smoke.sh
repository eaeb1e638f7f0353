#!/usr/bin/env bash
# The wind-flow program started as a process of its own, offscreen, against a running
# designer with the sample project open (no layout), in a user settings scope of its own.
#   zederazo_smoke.sh <QvDesignR5> <QvStreamR5> <staged data folder>
set -u
designer=$1
flow=$2
data=$3
. "$(dirname "${BASH_SOURCE[0]}")/../../support/smoke.sh"
rm -rf "$work/Sample/ZedeRazo"

expect_refused_alone "$flow" -qx 'Project must be opened first\\n'
start_designer_on_sample
# Without a layout in the designer the program asks before it goes on; Yes goes on.
printf 'Yes\nOK\nYes\n' > "$QV_MESSAGE_SCRIPT"
QV_MESSAGE_RECORD="$work/record-1" QV_QUIT_AFTER_PAINT=1 timeout 60 "$flow"
rc=$?
[ $rc -eq 0 ] || fail "the start answered Yes ended with $rc"
for f in ZedeRazo ZedeRazo/Results ZedeRazo/Dump; do
  [ -d "$work/Sample/$f" ] || fail "no $f folder in the project"
done
grep -q "^An open wind farm layout is required for the reference anemometer" "$work/record-1" ||
  fail "the start without a layout did not ask"
[ "$(grep -c "^This appears to be the first time that ZedeRazo has" "$work/record-1")" = 1 ] ||
  fail "the first start did not say it made the folders"
# No ends the program before any window.
printf 'No\n' > "$QV_MESSAGE_SCRIPT"
QV_MESSAGE_RECORD="$work/record-no" timeout 60 "$flow"
rc=$?
[ $rc -eq 1 ] || fail "answering No ended with $rc"
expect_automation_start_refused "$flow" "Wind Flow"
echo "Wind flow smoke test passed"
