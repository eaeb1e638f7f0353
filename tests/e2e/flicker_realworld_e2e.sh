#!/usr/bin/env bash
# Real-world data in a shadow flicker run as a planner sets them up: Edit > Real World Data
# on the sample's run, the mast series named, Define, the wizard's record and real-world
# parameter pages typed in, its summary (a year of hours, so no year message), Finish
# without keeping the definition, OK and File > Save: the run names the series relative to
# the project, with its embedded definition. Switched on by View > Use Real World Data and
# saved, the analysis reads the series and lists the real-world hours, fewer than the
# hours of shadow.
#   flicker_realworld_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"
run="$work/Sample/ShadowFlicker/KSMP001.QVK"
designer_layout="$work/Sample/Layout1.QVL"
first_start

# The dialog: None off, the series, its year 2001 against the run's 2025 with the year
# check off; Define. The wizard: 2 header lines, the title on the first, 10 values a
# record; speed in column 3, direction in 7 (0 to 360), sunshine in 10, at 60 m; Next,
# Next, Finish; then the dialog's OK.
printf '%s\n' "6773 0" "6770 WindData/SMPMAST.TXT" "6787 2001" "6788 1" - \
  "4601 2" "4602 1" "4605 10" - \
  "4681 3" "4682 7" "4807 360" "4683 10" "4689 60" - - > "$work/values"
printf 'No\n' > "$work/answers"
QV_MESSAGE_SCRIPT="QvShadeR5=$(rel "$work/answers")" \
  QV_CONTROL_VALUES="QvShadeR5=$(rel "$work/values")" \
  from_tools define QvShadeR5 914 "$run" "32779,6772,12324,12324,12325,1,57603"
expect_messages "$work/record-define-QvDesignR5"
expect_messages "$work/record-define-QvShadeR5" "Do you want to save this definition for later use?"
key() { tr -d '\r' < "$run" | sed -n "/^\[REALWORLD\]/,/^\[ENDREALWORLD\]/s/^$1= *//p" | head -1; }
# Stored as the suite stores names below the project folder.
[ "$(key TimeSeries)" = 'WindData\SMPMAST.TXT' ] ||
  fail "the run does not name the series relative to the project: $(key TimeSeries)"
[ "$(key DataYear)" = 2001 ] && [ "$(key IgnoreYear)" = 1 ] || fail "the data year was not kept"
param() { tr -d '\r' < "$run" | awk -v p="$1" '$1 == "Param=" && $2 == p { print $4; exit }'; }
[ "$(param Vel1)" = 3 ] && [ "$(param Dir)" = 7 ] && [ "$(param Temp)" = 10 ] ||
  fail "the embedded definition does not hold columns 3, 7 and 10: $(param Vel1) $(param Dir) $(param Temp)"
[ "$(key NoOfHeaders)" = 2 ] || fail "the embedded definition does not skip the two header lines"

# Switched on by View > Use Real World Data, which reads the series and asks for a new
# analysis, then File > Save; then the analysis and its exported listing.
[ "$(key UseRealWorld)" = 0 ] || fail "the run uses real-world data before the switch"
from_tools switch QvShadeR5 914 "$run" "32791,57603"
expect_messages "$work/record-switch-QvDesignR5"
expect_messages "$work/record-switch-QvShadeR5" \
  "Please run the flicker analysis again to include real World data."
[ "$(key UseRealWorld)" = 1 ] || fail "View > Use Real World Data did not switch the run on"
printf 'No\n' > "$work/answers"
QV_MESSAGE_SCRIPT="QvShadeR5=$(rel "$work/answers")" \
  from_tools analysis QvShadeR5 914 "$run" "32780,32774" "$(rel "$work/KSMP001.WKX")"
expect_messages "$work/record-analysis-QvDesignR5"
expect_messages "$work/record-analysis-QvShadeR5" \
  "Do you want tab delimited text exported?\n\n(The default export format is space delimited)"
windows=$(grep -c '^\[WINDOW\]' "$work/Sample/Layout1.QVL")
python3 "$e2e_dir/flicker_listing.py" "$work/analysis-QvShadeR5.png" "$windows" ||
  fail "the window does not show the summary of $windows windows"
wkx="$work/KSMP001.WKX"
[ -s "$wkx" ] || fail "no listing file was written"
grep -q 'real' "$wkx" || fail "the listing has no real-world column: $(cat "$wkx")"
# The house's window: its hours of shadow and, last, its real-world hours.
read -r total real < <(awk '$1 == "1/" && $2 == "1" { print $(NF-1), $NF }' "$wkx" | tr -d '|')
awk -v t="${total:-0}" -v r="${real:--1}" 'BEGIN { exit !(r > 0 && r < t) }' ||
  fail "the real-world hours ($real) are not between 0 and the hours of shadow ($total): $(cat "$wkx")"
echo "Shadow flicker real-world data end-to-end test passed"
