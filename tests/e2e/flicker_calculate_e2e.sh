#!/usr/bin/env bash
# Run > Flicker Analysis as a planner runs it: the designer on the sample project starts the
# shadow flicker program on the sample's run, which passes the site checks and calculates
# without a question; the dump is written into ShadowFlicker/Dump and the window shows the
# window summary: one inked band per line with text, on the listing's line pitch. Opened
# again later, the run shows the same listing from its dump.
#   flicker_calculate_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"
run="$work/Sample/ShadowFlicker/KSMP001.QVK"
designer_layout="$work/Sample/Layout1.QVL"
first_start

from_tools analysis QvShadeR5 914 "$run" "32780"
expect_messages "$work/record-analysis-QvDesignR5"
expect_messages "$work/record-analysis-QvShadeR5"
[ -s "$work/Sample/ShadowFlicker/Dump/KSMP001.KDU" ] || fail "no KSMP001.KDU in ShadowFlicker/Dump"

# The sample layout's windows: one [WINDOW] block each.
windows=$(grep -c '^\[WINDOW\]' "$work/Sample/Layout1.QVL")
[ "$windows" -ge 1 ] || fail "the sample layout has no windows"
python3 "$e2e_dir/flicker_listing.py" "$work/analysis-QvShadeR5.png" "$windows" ||
  fail "the window does not show the summary of $windows windows"

# Opened again, the run's dump gives the same listing at once, unasked.
from_tools reopen QvShadeR5 914 "$run" ""
expect_messages "$work/record-reopen-QvShadeR5"
cmp -s "$work/analysis-QvShadeR5.png" "$work/reopen-QvShadeR5.png" ||
  fail "the run opened again does not show the same listing"

# View > Export Listing... writes the listing, space-delimited when so answered, where it
# is chosen: the heading once, then the summary, the house's window with days of shadow.
printf 'No\n' > "$work/answers"
export QV_MESSAGE_SCRIPT="QvShadeR5=$(rel "$work/answers")"
from_tools export QvShadeR5 914 "$run" "32774" "$(rel "$work/KSMP001.WKX")"
expect_messages "$work/record-export-QvShadeR5" \
  "Do you want tab delimited text exported?\n\n(The default export format is space delimited)"
wkx="$work/KSMP001.WKX"
[ -s "$wkx" ] || fail "no listing file was written"
head -1 "$wkx" | grep -q '^Project  : SAMPLE' || fail "the listing file does not start with the project"
grep -q 'SUMMARY OF MERGED SHADOW TIMES ON EACH WINDOW FOR ALL TURBINES' "$wkx" ||
  fail "the listing file has no window summary"
days=$(awk '$1 == "1/" && $2 == "1" { print $10 }' "$wkx")
[ -n "$days" ] && [ "$days" -gt 0 ] || fail "the house's window has no days of shadow: $(cat "$wkx")"

echo "Shadow flicker analysis end-to-end test passed"
