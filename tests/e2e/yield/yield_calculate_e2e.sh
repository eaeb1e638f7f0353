#!/usr/bin/env bash
# Run > Calculate Energy Yield as a planner runs it: the designer on the sample project
# starts the energy yield program on the sample's run, which calculates it with nothing
# asked; the run's dump is written into EnergyYield/Dump, and the window shows the results
# listing, one inked band per line with text on the listing's line pitch. Opened again, the
# run shows the same listing re-created from its dump. The listing by turbine, exported,
# gives the heights of the graph's bars and line, and its farm total is the sum of the
# dump's net records, which is also the designer's quick energy yield of the layout.
#   yield_calculate_e2e.sh <QvDesignR5> <staged data folder> <qv_quick_yield>
set -u
designer=$1
data=$2
quick_yield=$3
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
run="$work/Sample/EnergyYield/YSMP001.QVY"
designer_layout="$work/Sample/Layout1.QVL"
first_start

from_tools calculate QvGainR5 901 "$run" "32773"
expect_messages "$work/record-calculate-QvDesignR5"
expect_messages "$work/record-calculate-QvGainR5"
dump="$work/Sample/EnergyYield/Dump/YSMP001.YDU"
[ -s "$dump" ] || fail "no YSMP001.YDU in EnergyYield/Dump"
grep -q $'^Version=  *2\r$' "$run" || fail "the calculated run was not saved"

rose="$work/Sample/$(sed -n 's/^RoseFile= *\(.*\)\r$/\1/p' "$run" | head -1 | tr '\\' /)"
[ -f "$rose" ] || fail "the sample run names no wind rose file"
sectors=$(sed -n 's/^NoOfSectors= *\([0-9]*\).*/\1/p' "$rose" | head -1)
[ -n "$sectors" ] || fail "the sample rose names no sectors"
python3 "$e2e_dir/yield/yield_listing.py" "$work/calculate-QvGainR5.png" "$sectors" ||
  fail "the window does not show the results listing of $sectors sectors"

# Opened again, the results are re-created from the dump, unasked: the same window.
from_tools reopen QvGainR5 901 "$run" ""
expect_messages "$work/record-reopen-QvGainR5"
python3 "$e2e_dir/yield/yield_listing.py" "$work/reopen-QvGainR5.png" "$sectors" ||
  fail "the run opened again does not show its listing"
cmp -s "$work/calculate-QvGainR5.png" "$work/reopen-QvGainR5.png" ||
  fail "the re-created results are not drawn as the calculated ones"

# Calculated, then View > Power or Energy Listing with its defaults (OK): the wind farm's
# power by speed bin and direction, read back from the dump.
from_tools power QvGainR5 901 "$run" "32773 32782 1"
expect_messages "$work/record-power-QvGainR5"
bins=$(awk -F= '/^FirstWindSpeed=/{f=$2} /^LastWindSpeed=/{l=$2} /^BinWidth=/{w=$2}
  END {printf "%d", (l - f) / w + 0.5}' "$run")
python3 "$e2e_dir/yield/yield_listing.py" "$work/power-QvGainR5.png" power "$bins" ||
  fail "the window does not show the power listing of $bins speed bins"

# View > Wind Distribution Listing with its files asked for: one wind rose per turbine in
# EnergyYield/Results, and the summary of their mean speeds on screen.
from_tools wind QvGainR5 901 "$run" "32773 32781 3839 1"
expect_messages "$work/record-wind-QvGainR5"
turbines=$(sample locations "$work/Sample/Layout1.QVL" TURBINES | wc -l)
roses=$(ls "$work/Sample/EnergyYield/Results/" | grep -c '^YSMP001[0-9]*\.QVR$')
[ "$roses" -ge 1 ] && [ "$roses" -eq "$turbines" ] ||
  fail "$roses wind rose files for $turbines turbines in EnergyYield/Results"
python3 "$e2e_dir/yield/yield_listing.py" "$work/wind-QvGainR5.png" summary "$turbines" ||
  fail "the window does not show the wind distribution summary of $turbines turbines"

# View > Results against turbine, exported space-delimited, then View > Results again and
# Graph... with its first type (OK): one blue bar per turbine at its net yield of the
# exported listing, under the red line through the base yields.
printf 'No\n' > "$work/answers"
QV_MESSAGE_SCRIPT="QvGainR5=$(rel "$work/answers")" \
  from_tools graph QvGainR5 901 "$run" "32773 32775 3771 3774 32775 3775 1" "$(rel "$work/YSMP001.WYX")"
expect_messages "$work/record-graph-QvGainR5" \
  "Do you want tab delimited text exported?\n\n(The default export format is space delimited)"
[ -s "$work/YSMP001.WYX" ] || fail "the listing by turbine was not exported"
grep -q 'TURBINE ENERGY YIELD' "$work/YSMP001.WYX" || fail "the export is not the listing by turbine"
python3 "$e2e_dir/yield/yield_graph.py" "$work/graph-QvGainR5.png" "$work/YSMP001.WYX" "$turbines" ||
  fail "the window does not show the turbines' yields as bars under the base yields' line"
# The graph gives way to the next listing: View > Power or Energy Listing after the graph
# by turbine (the run reopened with its results) shows the power listing, no chart over it.
from_tools relisted QvGainR5 901 "$run" "32775 3771 3775 1 32782 1"
expect_messages "$work/record-relisted-QvGainR5"
python3 "$e2e_dir/yield/yield_listing.py" "$work/relisted-QvGainR5.png" power "$bins" ||
  fail "after the graph the window does not show the power listing"
# Edit > Graph Titles on the graph with a title of the user's, then File > Save: the run
# keeps the title and its dump; the same bars under the new title.
printf '%s\n' - - - - "5225 1" "5220 Sample farm %t" > "$work/title-values"
printf 'No\n' > "$work/answers"
QV_CONTROL_VALUES="QvGainR5=$(rel "$work/title-values")" QV_MESSAGE_SCRIPT="QvGainR5=$(rel "$work/answers")" \
  from_tools titled QvGainR5 901 "$run" "32773 32775 3771 3774 32775 3775 1 32785 1 57603" \
  "$(rel "$work/YSMP001.WYX")"
expect_messages "$work/record-titled-QvGainR5" \
  "Do you want tab delimited text exported?\n\n(The default export format is space delimited)"
sed -n '/^\[GRAPHTITLES\]/,/^\[ENDGRAPHTITLES\]/p' "$run" | grep -q '^Main= *Sample farm %t' ||
  fail "the saved run does not keep the user's graph title"
[ -s "$dump" ] || fail "saving the graph titles lost the run's dump"
! cmp -s "$work/graph-QvGainR5.png" "$work/titled-QvGainR5.png" || fail "the graph does not show the user's title"
python3 "$e2e_dir/yield/yield_graph.py" "$work/titled-QvGainR5.png" "$work/YSMP001.WYX" "$turbines" ||
  fail "the graph under the user's title does not show the turbines' yields"

# The dump's net records, summed from its bytes, make the listed net yield of the farm.
python3 "$e2e_dir/yield/yield_dump.py" "$dump" "$work/YSMP001.WYX" "$turbines" ||
  fail "the dump's net records do not add up to the listed net yield"
# ... and to the designer's quick yield on the same layout, rose and climate (the project
# defaults, which the sample run keeps).
quick=$("$quick_yield" "$(rel "$work/Sample/Sample.QVP")" "$(rel "$designer_layout")" "$(dirname "$designer")" \
  "$(rel "$rose")") || fail "the designer's quick yield could not be worked out"
python3 "$e2e_dir/yield/yield_dump.py" "$dump" "$work/YSMP001.WYX" "$turbines" "$quick" ||
  fail "the dump's net records are not the designer's quick yield $quick GWh"

echo "Energy yield calculation end-to-end test passed"
