#!/usr/bin/env bash
# The energy yield program as a planner starts it: from the designer's Tools menu, on the
# sample project with its layout open, on the sample's yield run: the frame with its
# toolbar at icon levels 0 and 4 and an empty results view, and nothing said; a first
# start in the project makes and names its three folders once; bad run files are refused
# with one message each, naming the file.
#   yield_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"
run="$work/Sample/EnergyYield/YSMP001.QVY"
designer_layout="$work/Sample/Layout1.QVL"
first_start

# Tools > Energy Yield... with the sample's run opened through File > Open.
from_tools open QvGainR5 901 "$run" ""
expect_messages "$work/record-open-QvDesignR5"
expect_messages "$work/record-open-QvGainR5"
python3 "$e2e_dir/yield_frame.py" "$work/open-QvGainR5.png" ||
  fail "the energy yield window is not as drawn at icon level 0"

# The run is open: File > Save writes it again, one revision on.
grep -q $'^Version=  *1\r$' "$run" || fail "the sample run is not at revision 1"
from_tools save QvGainR5 901 "$run" "57603"
expect_messages "$work/record-save-QvGainR5"
grep -q $'^Version=  *2\r$' "$run" || fail "File > Save did not write the open run"
grep -qF $'RoseFile=                WindData\\RSMP001.QVR\r' "$run" || fail "the saved run lost its wind rose"

# At a device pixel ratio of 2 the buttons are of icon level 4: 32 pixels.
QT_SCALE_FACTOR=2 from_tools scaled QvGainR5 901 "$run" ""
expect_messages "$work/record-scaled-QvGainR5"
python3 "$e2e_dir/yield_frame.py" "$work/scaled-QvGainR5.png" 2 ||
  fail "the energy yield window is not as drawn at icon level 4"

# A first start in the project: its three folders, said once, with the Dump line; with
# no project defaults the program says so and starts.
rm -rf "$work/Sample/EnergyYield"
from_tools first QvGainR5 901 "" ""
rec="$work/record-first-QvGainR5"
[ "$(wc -l < "$rec")" -eq 2 ] || fail "the first start said more than the folders and the defaults"
grep -q '^This appears to be the first time that EnergyYield has' "$rec" ||
  fail "the first start did not say it made the folders"
grep -qF 'EnergyYield Dump\n' "$rec" || fail "the first-time message has no Dump line"
grep -q '^There is no default energy yield file' "$rec" ||
  fail "the first start did not say there are no project defaults"
for f in EnergyYield EnergyYield/Results EnergyYield/Dump; do
  [ -d "$work/Sample/$f" ] || fail "no $f folder in the project"
done

# Bad run files: one message each, naming the file.
cp "$data/Sample/EnergyYield/SMP.QVY" "$work/Sample/EnergyYield/SMP.QVY"
cp "$data/Sample/EnergyYield/YSMP001.QVY" "$run"
mkdir -p "$work/elsewhere"
expect_bad_files_refused QvGainR5 901 "$run" "$work/elsewhere" QVY \
  "The file is empty" "energy yield file" "energy yield file"

echo "Energy yield end-to-end test passed"
