#!/usr/bin/env bash
# The ZVI program as a planner starts it: from the designer's Tools menu, on the sample
# project, it opens the sample's ZVI run, calculates how many turbines are seen from each
# point and shows the counts over the map with their legend; bad run files are refused
# with one clear message each.
#   zvi_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
run="$work/Sample/ZVI/ZSMP001.QVZ"
first_start

# Tools > ZVI..., File > Open of the run, Run > Calculate ZVI, then File > Print to a PDF
# file (the print dialog's OK, the file named in its choice), then View > Run Data &
# Statistics, left open.
from_tools calc QvSightR5 912 "$run" "32794 57607 1 32774" "$(rel "$work/zvi.pdf")"
expect_messages "$work/record-calc-QvDesignR5"
expect_messages "$work/record-calc-QvSightR5"
[ -f "$work/Sample/ZVI/Results/ZSMP001.Z00" ] || fail "the calculation wrote no results"
shot="$work/calc-QvSightR5.png"
grep -q '^map ' "$shot.txt" || fail "the ZVI window's map view was not placed"

# The counts vary over the run's circle: each group's colour shows in it ...
ce=$(sample value "$run" LOCATION CentreEast)
cn=$(sample value "$run" LOCATION CentreNorth)
radius=$(sample value "$run" LOCATION Radius)
half=$((radius * 7 / 10))
read -r x0 y0 < <(pixels "$shot" map $((ce - half)) $((cn + half)))
read -r x1 y1 < <(pixels "$shot" map $((ce + half)) $((cn - half)))
# ... and the legend, placed at its corner in the run, shows each band's colour as the
# map does.
expect_band_colours "$shot" "$run" GROUPS Group "$x0" "$y0" "$x1" "$y1" group
# The printed page carries the circles' labels and the legend at the sizes they print at.
expect_printed_map "$work/zvi.pdf" "$run"
# The run data dialog shows the earth model, each value beside its label, and closes
# with its Close button.
expect_beside "$shot.txt" "the run data dialog" 3730 3731 3732 3733
grep -qx "control 1 1 Close" "$shot.txt" || fail "the run data dialog has no Close button"

# Outside the run folder: a bad file among the runs is also named by the start-up's check
# of the runs' earth curvature settings.
mkdir -p "$work/elsewhere"
expect_bad_files_refused QvSightR5 912 "$run" "$work/elsewhere" QVZ \
  "is not a ZVI file or it has been corrupted" \
  "is not a ZVI file or it has been corrupted" \
  "is not a ZVI file or it has been corrupted"
# Nothing is lost to a bad file: after a calculation (which stores the run and its
# results) File > Open of a garbage file is refused once, in the choice, and the run stays
# open with its result, its file as the calculation left it.
mkdir -p "$work/elsewhere"
bad=$(bad_file Garbage "$run" "$work/elsewhere" QVZ)
open_bad_after_change QvSightR5 912 "$run" "$bad" 32794
expect_messages "$work/record-unsaved-QvDesignR5"
rec="$work/record-unsaved-QvSightR5"
# The run has its results from the first calculation: the program asks before it
# calculates again (the script answers OK), then refuses the file.
[ "$(wc -l < "$rec")" -eq 2 ] && head -1 "$rec" | grep -q '^This run appears to be up to date' &&
  tail -1 "$rec" | grep -qF "$(basename "$bad")" ||
  fail "the garbage file chosen after a calculation did not get exactly one message"
head -c 9 "$run" | grep -qF '[ZVIDATA]' || fail "the run file was damaged"
shot="$work/unsaved-QvSightR5.png"
while read -r rgb; do
  [ "$(pixels "$shot" has "$lx" "$ly" $((lx + 300)) $((ly + 200)) "$rgb,12")" = 1 ] ||
    fail "the run's legend went with the refused file"
done < "$work/bands"

echo "ZVI end-to-end test passed"
