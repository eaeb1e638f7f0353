#!/usr/bin/env bash
# The optimisation program started as a process of its own, offscreen, against a running
# designer with the sample project open, in a user settings scope of its own.
#   optimisation_smoke.sh <QvDesignR5> <QvPlaceR5> <staged data folder>
set -u
designer=$1
place=$2
data=$3
. "$(dirname "${BASH_SOURCE[0]}")/../../support/smoke.sh"
rm -rf "$work/Sample/Optimisation"

expect_refused_alone "$place" -qx 'Project must be opened first\\n'
start_designer_on_sample
expect_module_folders_made "$place" Optimisation Optimisation
[ "$(wc -l < "$work/record-1")" -eq 1 ] || fail "the first start said more than the folders"
expect_automation_start_refused "$place" QvPlace
# Without the energy-yield project defaults the program says why and ends.
rm "$work/Sample/EnergyYield/SMP.QVY"
QV_MESSAGE_RECORD="$work/record-nodefaults" timeout 60 "$place"
rc=$?
[ $rc -eq 1 ] || fail "a start without the project defaults ended with $rc"
[ "$(cat "$work/record-nodefaults")" = \
  'Before the Optimisation module can be run the\nEnergy Yield module needs to be run and the\ndefault project settings created using the\n\n.Energy Yield Edit/Project Defaults menu option.' ] ||
  fail "a start without the project defaults did not say why"
echo "Optimisation smoke test passed"
