#!/usr/bin/env bash
# The radar program as a planner starts it: from the designer's Tools menu, on the sample
# project, it opens the sample's radar run, calculates its ceilings and shows them over the
# map with their legend; bad run files are refused with one clear message each.
#   radar_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
run="$work/Sample/Radar/SMP01.QVD"
first_start

# Tools > Radar..., File > Open of the run, Run > Calculate Radar Ceilings, then File > Print
# to a PDF file (the print dialog's OK on the file it proposes), then View > Run Data &
# Statistics, left open.
from_tools calc QvEchoR5 917 "$run" "32794 57607 1 32774"
expect_messages "$work/record-calc-QvDesignR5"
expect_messages "$work/record-calc-QvEchoR5"
take_print SMP01 "$work/radar.pdf"
[ -n "$(ls "$work/Sample/Radar/Results" 2>/dev/null)" ] || fail "the calculation wrote no results"
shot="$work/calc-QvEchoR5.png"
grep -q '^map ' "$shot.txt" || fail "the radar window's map view was not placed"

# The ceilings cover the run's region in each band's colour ...
west=$(sample value "$run" REGION West)
east=$(sample value "$run" REGION East)
south=$(sample value "$run" REGION South)
north=$(sample value "$run" REGION North)
read -r x0 y0 < <(pixels "$shot" map "$west" "$north")
read -r x1 y1 < <(pixels "$shot" map "$east" "$south")
# ... and the legend, placed at its corner in the run, shows each band's colour as the
# map does.
expect_band_colours "$shot" "$run" CEILINGS Ceiling "$x0" "$y0" "$x1" "$y1" ceiling
# The printed page carries the circles' labels and the legend at the sizes they print at,
# the labels not blanking out the map.
expect_printed_map "$work/radar.pdf" "$run"
# The run data dialog shows the circle limit and the earth model, each value beside its
# label, and closes with its Close button.
expect_beside "$shot.txt" "the run data dialog" 3712 3725 3730 3731 3732 3733
grep -qx "control 1 1 Close" "$shot.txt" || fail "the run data dialog has no Close button"

expect_bad_files_refused QvEchoR5 917 "$run" "$work/Sample/Radar" QVD \
  "is not a radar file or it has been corrupted" \
  "is not a radar file or it has been corrupted" \
  "is not a radar file or it has been corrupted"
# Nothing is lost to a bad file: after a calculation (which stores the run and its
# results) File > Open of a garbage file is refused once, in the choice, and the run stays
# open with its result, its file as the calculation left it.
mkdir -p "$work/Sample/Radar"
bad=$(bad_file Garbage "$run" "$work/Sample/Radar" QVD)
open_bad_after_change QvEchoR5 917 "$run" "$bad" 32794
expect_messages "$work/record-unsaved-QvDesignR5"
rec="$work/record-unsaved-QvEchoR5"
[ "$(wc -l < "$rec")" -eq 1 ] && grep -qF "$(basename "$bad")" "$rec" ||
  fail "the garbage file chosen after a calculation did not get exactly one message"
head -c 11 "$run" | grep -qF '[RADARDATA]' || fail "the run file was damaged"
shot="$work/unsaved-QvEchoR5.png"
while read -r rgb; do
  [ "$(pixels "$shot" has "$lx" "$ly" $((lx + 300)) $((ly + 200)) "$rgb,12")" = 1 ] ||
    fail "the run's legend went with the refused file"
done < "$work/bands"

echo "radar end-to-end test passed"
