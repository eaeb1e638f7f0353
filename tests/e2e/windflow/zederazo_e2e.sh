#!/usr/bin/env bash
# The wind-flow program as a planner starts it: from the designer's Tools menu, on the
# sample project with its layout open, the first time in the project (its three folders
# made and named once), then on the sample's wind-flow run: the frame with its toolbar and
# an empty results view, and the run-data sheet showing the run and editing it into the
# saved file; bad run files are refused with one message each.
#   zederazo_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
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
python3 "$e2e_dir/windflow/zederazo_frame.py" "$shot" || fail "the wind-flow window is not as drawn at scale 1"

# Edit > Run Data: the sheet, left open, shows the run's values on its General page.
# The project has roughness files and the run's roughness is the spectral model's, so the
# General page warns as it opens.
spectral_warning='The spectral model is not recommended for roughness calculations.\n\nThe Sempreviva method should be used.'
from_tools sheet QvStreamR5 903 "$run" 32772
expect_messages "$work/record-sheet-QvStreamR5" "$spectral_warning"
# The sheet's notes show the run's directions and edge height, and its picture a line in
# the height list for each of the run's heights.
expect_sheet() {
  local txt="$work/$1-QvStreamR5.png.txt" edge
  grep -q '^dialog 1 [0-9]* [0-9]* Edit Wind Flow Data$' "$txt" ||
    fail "Edit > Run Data did not show the run-data sheet ($1)"
  grep -qxF "control 1 3601 $(sample value "$run" CALCDATA NoOfDirections)" "$txt" ||
    fail "the sheet does not show the run's number of directions ($1)"
  edge=$(sample value "$run" HEIGHTDATA EdgeHeight)
  grep -qxF "control 1 3605 ${edge%.0}" "$txt" || fail "the sheet does not show the run's edge height ($1)"
  python3 "$e2e_dir/windflow/zederazo_sheet.py" "$work/$1-QvStreamR5.dialog1.png" \
    "$(sample value "$run" CALCDATA NoOfHeights)" || fail "the sheet's height list is not the run's ($1)"
}
expect_sheet sheet

# Through the sheet the edge height becomes 150 and a height of 100 m is added (Add, then
# OK), and File > Save writes the run: the saved file holds the new values, and the sheet
# opened again shows them.
printf '3605 150\n3602 100\n' > "$work/sheet-values"
QV_CONTROL_VALUES="QvStreamR5=$(rel "$work/sheet-values")" \
  from_tools edit QvStreamR5 903 "$run" "32772 3609 1 57603 32772"
expect_messages "$work/record-edit-QvDesignR5"
# The warning each time the sheet opens.
expect_messages "$work/record-edit-QvStreamR5" "$spectral_warning" "$spectral_warning"
[ "$(sample value "$run" HEIGHTDATA EdgeHeight)" = 150.0 ] || fail "the saved run's edge height is not 150"
[ "$(sample value "$run" CALCDATA NoOfHeights)" = 3 ] || fail "the saved run does not hold three heights"
[ "$(tr -d '\r' < "$run" | sed -n '/^\[CALCDATA\]/,/^\[ENDCALCDATA\]/s/^Height= *//p' | tr '\n' ' ')" = \
  "60.00 80.00 100.00 " ] || fail "the saved run's heights are not 60, 80 and 100"
expect_sheet edit
cp "$work/FSMP001.QVF" "$run"

# At a device pixel ratio of 1.5 the buttons are of that scale's size index.
QT_SCALE_FACTOR=1.5 from_tools scaled QvStreamR5 903 "$run" ""
expect_messages "$work/record-scaled-QvStreamR5"
python3 "$e2e_dir/windflow/zederazo_frame.py" "$work/scaled-QvStreamR5.png" 1.5 ||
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
