#!/usr/bin/env bash
# Run > Stop Calculation chosen while the energy yield program prepares the sample's run
# (its menu opened at the first pump of the preparation): Yes to the question stops the
# run before its first direction step, so no results, no dump and an empty view; No lets
# the run go on to its results listing and dump. Either way the run is saved.
#   yield_stop_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
run="$work/Sample/EnergyYield/YSMP001.QVY"
dump="$work/Sample/EnergyYield/Dump/YSMP001.YDU"
designer_layout="$work/Sample/Layout1.QVL"
first_start
question="Please confirm that you wish to stop the calculation."
sectors=$(sample value "$work/Sample/WindData/RSMP001.QVR" SECTORDATA NoOfSectors)

printf 'Yes\n' > "$work/answers"
QV_MESSAGE_SCRIPT="QvGainR5=$(rel "$work/answers")" \
  from_tools stopped QvGainR5 901 "$run" "32773 while:32783"
expect_messages "$work/record-stopped-QvDesignR5"
expect_messages "$work/record-stopped-QvGainR5" "$question"
[ ! -e "$dump" ] || fail "the stopped run left a dump as if it had its results"
grep -q $'^Version=  *2\r$' "$run" || fail "the stopped run was not saved"
[ "$(pixels "$work/stopped-QvGainR5.png" count 10 70 580 550 dark)" = 0 ] ||
  fail "the stopped run's view shows results"

printf 'No\n' > "$work/answers"
QV_MESSAGE_SCRIPT="QvGainR5=$(rel "$work/answers")" \
  from_tools kept QvGainR5 901 "$run" "32773 while:32783"
expect_messages "$work/record-kept-QvGainR5" "$question"
[ -s "$dump" ] || fail "the run that was not stopped left no dump"
python3 "$e2e_dir/yield/yield_listing.py" "$work/kept-QvGainR5.png" "$sectors" ||
  fail "the run that was not stopped does not show its results listing"

echo "Energy yield stop end-to-end test passed"
