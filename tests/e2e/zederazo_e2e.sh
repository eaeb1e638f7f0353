#!/usr/bin/env bash
# The wind-flow program as a planner starts it: from the designer's Tools menu, on the
# sample project with its layout open, the first time in the project (its three folders
# made and named once), then on the sample's wind-flow run: the frame with its toolbar and
# an empty results view; bad run files are refused with one message each.
#   zederazo_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"
run="$work/Sample/ZedeRazo/FSMP001.QVF"
cp "$run" "$work/FSMP001.QVF"
rm -rf "$work/Sample/ZedeRazo"
designer_layout="$work/Sample/Layout1.QVL"
first_start

# Tools > Wind Flow... the first time: the three folders, said once; the second time nothing.
from_tools first QvStreamR5 903 "" ""
expect_messages "$work/record-first-QvDesignR5"
rec="$work/record-first-QvStreamR5"
[ "$(grep -c '^This appears to be the first time that ZedeRazo has' "$rec")" = 1 ] ||
  fail "the first start did not say it made the folders"
for f in ZedeRazo ZedeRazo/Results ZedeRazo/Dump; do
  [ -d "$work/Sample/$f" ] || fail "no $f folder in the project"
  grep -qF "$(realpath "$work/Sample/$f")" "$rec" || grep -qF "Sample/$f" "$rec" ||
    fail "the first-time message does not name $f"
done
[ "$(grep -c '^This appears\|^An open\|^Project must\|^Error' "$rec")" = 1 ] ||
  fail "the first start said more than the folders"
from_tools second QvStreamR5 903 "" ""
expect_messages "$work/record-second-QvStreamR5"

# The sample's run opened with File > Open.
cp "$work/FSMP001.QVF" "$run"
from_tools open QvStreamR5 903 "$run" ""
expect_messages "$work/record-open-QvDesignR5"
expect_messages "$work/record-open-QvStreamR5"
shot="$work/open-QvStreamR5.png"
python3 "$e2e_dir/zederazo_frame.py" "$shot" || fail "the wind-flow window is not as drawn at scale 1"

# At a device pixel ratio of 1.5 the buttons are of that scale's size index.
QT_SCALE_FACTOR=1.5 from_tools scaled QvStreamR5 903 "$run" ""
expect_messages "$work/record-scaled-QvStreamR5"
python3 "$e2e_dir/zederazo_frame.py" "$work/scaled-QvStreamR5.png" 1.5 ||
  fail "the wind-flow window is not as drawn at scale 1.5"

# Bad run files: one message each, naming the file.
mkdir -p "$work/elsewhere"
for kind in Empty Truncated Garbage; do
  path=$(bad_file "$kind" "$run" "$work/elsewhere" QVF)
  from_tools "bad-$kind" QvStreamR5 903 "$path" ""
  expect_messages "$work/record-bad-$kind-QvDesignR5"
  rec="$work/record-bad-$kind-QvStreamR5"
  [ "$(wc -l < "$rec")" -eq 1 ] || fail "the $kind file did not get exactly one message"
  grep -qF "$(basename "$path")" "$rec" || fail "the message on the $kind file does not name it"
done

echo "Wind flow end-to-end test passed"
