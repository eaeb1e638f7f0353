#!/usr/bin/env bash
# The shadow flicker program as a planner starts it: from the designer's Tools menu, on the
# sample project with its layout open, on the sample's flicker run: the frame with its
# toolbar at icon levels 0 and 4 and an empty results view, and nothing said; bad run files
# are refused with one message each, naming the file.
#   flicker_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
run="$work/Sample/ShadowFlicker/KSMP001.QVK"
designer_layout="$work/Sample/Layout1.QVL"
first_start

# Tools > Shadow Flicker... with the sample's run opened through File > Open.
from_tools open QvShadeR5 914 "$run" ""
expect_messages "$work/record-open-QvDesignR5"
expect_messages "$work/record-open-QvShadeR5"
python3 "$e2e_dir/flicker/flicker_frame.py" "$work/open-QvShadeR5.png" ||
  fail "the flicker window is not as drawn at icon level 0"

# At a device pixel ratio of 2 the buttons are of icon level 4: 32 pixels.
QT_SCALE_FACTOR=2 from_tools scaled QvShadeR5 914 "$run" ""
expect_messages "$work/record-scaled-QvShadeR5"
python3 "$e2e_dir/flicker/flicker_frame.py" "$work/scaled-QvShadeR5.png" 2 ||
  fail "the flicker window is not as drawn at icon level 4"

# A first start in the project: its three folders, said once, with the Dump line.
rm -rf "$work/Sample/ShadowFlicker"
from_tools first QvShadeR5 914 "" ""
rec="$work/record-first-QvShadeR5"
[ "$(wc -l < "$rec")" -eq 1 ] || fail "the first start said more than the folders"
grep -q '^This appears to be the first time that ShadowFlicker has' "$rec" ||
  fail "the first start did not say it made the folders"
grep -qF 'ShadowFlicker Dump\n' "$rec" || fail "the first-time message has no Dump line"
for f in ShadowFlicker ShadowFlicker/Results ShadowFlicker/Dump; do
  [ -d "$work/Sample/$f" ] || fail "no $f folder in the project"
done

# Bad run files: one message each, naming the file.
cp "$data/Sample/ShadowFlicker/KSMP001.QVK" "$run"
mkdir -p "$work/elsewhere"
expect_bad_files_refused QvShadeR5 914 "$run" "$work/elsewhere" QVK \
  "The file is empty" "shadow flicker file" "shadow flicker file"

echo "Shadow flicker end-to-end test passed"
