#!/usr/bin/env bash
# The optimisation program as a planner starts it: from the designer's Tools menu on the
# sample project with its layout open, on the sample's optimisation run: Optimise Energy
# Yield, the optimised layout kept as a new layout of the project through the Save As
# dialog, then the calculation summary shown and its print preview; bad run files are
# refused with one message each.
#   optimisation_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
run="$work/Sample/Optimisation/OSMP001.QVO"
designer_layout="$work/Sample/Layout1.QVL"
first_start

# Optimise, No to a new layout file (the Save As dialog names Optimised.QVL in the
# project folder), No to pointing the run at it; then the summary.
printf 'No\nNo\n' > "$QV_MESSAGE_SCRIPT"
from_tools run QvPlaceR5 902 "$run" "32786,32778" "$(rel "$work/Sample/Optimised.QVL")"
expect_messages "$work/record-run-QvDesignR5"
rec="$work/record-run-QvPlaceR5"
expect_messages "$rec" \
  "              Optimisation completed\n\nThe layout data has been updated to the optimised layout.\n\nDo you wish to create a new Quorvane layout file?\n\nIf you answer No the standard File Save As dialog will start.\nUse Cancel if you do not wish to save the layout." \
  "Do you wish change the Optimisation run file \nto refer to the latest saved layout?"
wox="$work/Sample/Optimisation/Results/OSMP001.WOX"
[ -f "$wox" ] || fail "the run wrote no results listing"
[ -f "$work/Sample/Optimised.QVL" ] || fail "the optimised layout was not kept"
check="$e2e_dir/optimisation/optimisation_check.py"
out=$(python3 "$check" layout "$run" "$work/Sample/Layout1.QVL" "$work/Sample/Optimised.QVL" "$wox") ||
  fail "the optimised layout: $out"
out=$(python3 "$check" window "$work/run-QvPlaceR5.png" "$wox") || fail "the summary window: $out"
# No was the answer to pointing the run at the new layout: the run still names its own.
grep -q '^LayoutFile=  *\.\\Layout1\.QVL' "$run" || fail "the run file no longer names Layout1.QVL"

# File > Print Preview: the results listing laid out on its page, the preview left open.
from_tools preview QvPlaceR5 902 "$run" "57609"
expect_messages "$work/record-preview-QvDesignR5"
expect_messages "$work/record-preview-QvPlaceR5"
shot="$work/preview-QvPlaceR5.dialog1.png"
[ -f "$shot" ] || fail "File > Print Preview showed no preview"
out=$(python3 "$check" preview "$shot" "$wox") || fail "the print preview: $out"

# Bad run files: one message naming the file (the reader's account of the damage, or the
# open failure when the reader said nothing), no run open, and nothing else.
mkdir -p "$work/elsewhere"
for kind in Empty Truncated Garbage; do
  path=$(bad_file "$kind" "$run" "$work/elsewhere" QVO)
  from_tools "bad-$kind" QvPlaceR5 902 "$path" ""
  expect_messages "$work/record-bad-$kind-QvDesignR5"
  rec="$work/record-bad-$kind-QvPlaceR5"
  [ "$(wc -l < "$rec")" -eq 1 ] || fail "the $kind file did not get exactly one message"
  grep -q "Error opening optimisation file\|is not a optimisation file\|has been corrupted\|Error reading" "$rec" ||
    fail "the message on the $kind file does not say it cannot be opened"
  grep -qF "$(basename "$path")" "$rec" || fail "the message on the $kind file does not name it"
done

echo "Optimisation end-to-end test passed"
