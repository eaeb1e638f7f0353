#!/usr/bin/env bash
# The ZVI program as a planner starts it: from the designer's Tools menu, on the sample
# project, it opens the sample's ZVI run, calculates how many turbines are seen from each
# point and shows the counts over the map with their legend, its result grids naming their
# own files; bad run files are refused with one clear message each; a cumulative run's
# colour page shows its rows under their headings and every row's colour.
#   zvi_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
run="$work/Sample/ZVI/ZSMP001.QVZ"
first_start

# Tools > ZVI..., File > Open of the run, Run > Calculate ZVI, then File > Print to a PDF
# file (the print dialog's OK on the file it proposes), then View > Run Data &
# Statistics, left open.
from_tools calc QvSightR5 912 "$run" "32794 57607 1 32774"
expect_messages "$work/record-calc-QvDesignR5"
expect_messages "$work/record-calc-QvSightR5"
take_print ZSMP001 "$work/zvi.pdf"
[ -f "$work/Sample/ZVI/Results/ZSMP001.Z00" ] || fail "the calculation wrote no results"
# Each result grid's header title (80 bytes from byte 16) names its own file, never the
# temporary name it was written under.
for f in ZSMP001.ZVI ZSMP001.Z01; do
  python3 -c 'import sys
title = open(sys.argv[1], "rb").read(96)[16:].rstrip(b"\0 ").decode("latin-1")
sys.exit(title != sys.argv[1][:80])' "$(realpath "$work/Sample/ZVI/Results/$f")" ||
    fail "the header of $f does not name its file"
done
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

# A cumulative run of two wind farms shown one by one (the sample's run with its farm twice):
# Edit > Display Data, the display type's OK, then the Colours and Style page, left open.
# Its rows stand right under the column headings below the options, and the blended
# "1 + 2" row's colour button, greyed without custom blending, still shows its colour: the
# AND of the two farms' colours, as the page's blend says.
python3 - "$run" "$work/Sample/ZVI/ZCUM1.QVZ" <<'PY'
import re, sys
t = open(sys.argv[1], "rb").read().decode("cp1252")
t = re.sub(r"(\[CALCULATION\]\r\nMode= +)0", r"\g<1>1", t)
t = re.sub(r"(NoOfQuorvanes= +)1", r"\g<1>2", t)
farm = re.search(r"\[QUORVANE\]\r\n.*?\[ENDQUORVANE\]\r\n", t, re.S).group(0)
t = t.replace(farm, farm + farm)
t = re.sub(r"(\[DISPLAY\]\r\nDisplayType= +)0", r"\g<1>1", t)
open(sys.argv[2], "wb").write(t.encode("cp1252"))
PY
from_tools colours QvSightR5 912 "$work/Sample/ZVI/ZCUM1.QVZ" "32827 1"
expect_messages "$work/record-colours-QvSightR5"
notes="$work/colours-QvSightR5.png.txt"
page="$work/colours-QvSightR5.dialog1.png"
[ -f "$page" ] || fail "the display data sheet was not saved"
grep -qx "control 1 3903 1 + 2" "$notes" || fail "the colour page has no \"1 + 2\" row"
place() { awk -v id="$1" '$1 == "place" && $3 == id { print $4, $5, $6, $7 }' "$notes"; }
read -r _ oy _ oh < <(place 3960)
read -r _ ry _ rh < <(place 3901)
[ -n "${oy:-}" ] && [ -n "${ry:-}" ] || fail "the colour page's controls were not placed"
[ $((ry - oy - oh)) -lt $((2 * rh)) ] ||
  fail "the colour page's rows stand $((ry - oy - oh)) pixels below its options"
centre() { read -r x y w h < <(place "$1"); pixels "$page" at $((x + w / 2)) $((y + h / 2)); }
read -r r1 g1 b1 < <(centre 3909)
read -r r2 g2 b2 < <(centre 3910)
[ "$(centre 3911)" = "$((r1 & r2)) $((g1 & g2)) $((b1 & b2))" ] ||
  fail "the \"1 + 2\" colour button shows $(centre 3911), not the AND of $r1 $g1 $b1 and $r2 $g2 $b2"
[ "$(centre 3911)" != "$(pixels "$page" at 2 2)" ] || fail "the \"1 + 2\" colour button is blank"

echo "ZVI end-to-end test passed"
