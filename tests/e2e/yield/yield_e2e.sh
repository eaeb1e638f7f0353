#!/usr/bin/env bash
# The energy yield program as a planner starts it: from the designer's Tools menu, on the
# sample project with its layout open, on the sample's yield run: the frame with its
# toolbar at icon levels 0 and 4 and an empty results view, and nothing said; Edit > Run
# Data shows "Energy Yield Parameters" on the run's files, and a turbine file chosen there
# with OK and File > Save is in the saved run, the rest as it was; a first
# start in the project makes and names its three folders once; bad run files are refused
# with one message each, naming the file.
#   yield_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
run="$work/Sample/EnergyYield/YSMP001.QVY"
designer_layout="$work/Sample/Layout1.QVL"
first_start

# Tools > Energy Yield... with the sample's run opened through File > Open.
from_tools open QvGainR5 901 "$run" ""
expect_messages "$work/record-open-QvDesignR5"
expect_messages "$work/record-open-QvGainR5"
python3 "$e2e_dir/yield/yield_frame.py" "$work/open-QvGainR5.png" ||
  fail "the energy yield window is not as drawn at icon level 0"

# The run is open: File > Save writes it again, one revision on.
grep -q $'^Version=  *1\r$' "$run" || fail "the sample run is not at revision 1"
from_tools save QvGainR5 901 "$run" "57603"
expect_messages "$work/record-save-QvGainR5"
grep -q $'^Version=  *2\r$' "$run" || fail "File > Save did not write the open run"
grep -qF $'RoseFile=                WindData\\RSMP001.QVR\r' "$run" || fail "the saved run lost its wind rose"

# Edit > Run Data left open: the sheet's "Files" page on the run's layout, without flow.
from_tools sheet QvGainR5 901 "$run" 32772
expect_messages "$work/record-sheet-QvGainR5"
txt="$work/sheet-QvGainR5.png.txt"
grep -q '^dialog 1 [0-9]* [0-9]* Energy Yield Parameters$' "$txt" ||
  fail "Edit > Run Data did not show the run-data sheet"
layout=$(sample value "$run" FILENAMES LayoutFile)
for field in "3711 $layout" "3715 " "3717 " "3720 Do not use wind flow data"; do
  grep -qxF "control 1 $field" "$txt" || fail "the Files page does not show $field"
done
python3 "$e2e_dir/optimisation/optimisation_sheet.py" "$work/sheet-QvGainR5.dialog1.png" 5 ||
  fail "the sheet's picture is not its five tabs"

# The sample's turbine file used in preference to the layout's, OK, File > Save.
cp "$run" "$work/before.QVY"
printf '3717 .\\Turbines\\QV2000.WTD\n3719 1\n' > "$work/sheet-values"
QV_CONTROL_VALUES="QvGainR5=$(rel "$work/sheet-values")" \
  from_tools edit QvGainR5 901 "$run" "32772 1 57603"
expect_messages "$work/record-edit-QvGainR5"
[ "$(sample value "$run" FILENAMES TurbineFile)" = '.\Turbines\QV2000.WTD' ] ||
  fail "the saved run's turbine file is not the one chosen: $(sample value "$run" FILENAMES TurbineFile)"
[ "$(sample value "$run" FILENAMES UseTurbineFile)" = 1 ] || fail "the saved run does not use its turbine file"
grep -q $'^Version=  *3\r$' "$run" || fail "Edit > Run Data and File > Save did not write the run"
changing='^(DateRevised|TimeRevised|Version|TurbineFile|UseTurbineFile)='
diff <(tr -d '\r' < "$work/before.QVY" | grep -Ev "$changing") <(tr -d '\r' < "$run" | grep -Ev "$changing") \
  > "$work/run.diff" || fail "the edit changed more of the run than the sheet did: $(cat "$work/run.diff")"
python3 "$e2e_dir/yield/yield_frame.py" "$work/edit-QvGainR5.png" ||
  fail "the energy yield window after the edit is not as drawn at icon level 0"

# At a device pixel ratio of 2 the buttons are of icon level 4: 32 pixels.
QT_SCALE_FACTOR=2 from_tools scaled QvGainR5 901 "$run" ""
expect_messages "$work/record-scaled-QvGainR5"
python3 "$e2e_dir/yield/yield_frame.py" "$work/scaled-QvGainR5.png" 2 ||
  fail "the energy yield window is not as drawn at icon level 4"

# File > New takes the layout the designer has open then: with the yield program started,
# the designer saves its layout as LT4BLK.QVL (once the yield program has saved its run),
# and a new wind farm run made after that (File > New, OK to the kind, the name and title
# typed, OK, OK to the sheet, which notes that the designer has no wind distribution open
# and shows the anemometer's page, the sample's rose typed there, used at 100 %, OK) names
# LT4BLK.QVL, not the layout of the yield's start.
renamed="$work/Sample/LT4BLK.QVL"
printf -- '-\n5103 YSMP009\n5104 After Save Layout As\n-\n-\n3963 1\n3968 WindData\\RSMP001.QVR\n3976 100\n' > "$work/new-values"
printf 'No\n' > "$work/designer-answers"  # not a new layout file: the file choice
printf 'OK\n' > "$work/yield-answers"
rel "$renamed" > "$work/designer-choices"
drec=$(record renamed-QvDesignR5)
trec=$(record renamed-QvGainR5)
QV_MESSAGE_RECORD="QvDesignR5=$(rel "$drec");QvGainR5=$(rel "$trec")" \
  QV_MESSAGE_SCRIPT="QvDesignR5=$(rel "$work/designer-answers");QvGainR5=$(rel "$work/yield-answers")" \
  QV_CHOICE_SCRIPT="QvDesignR5=$(rel "$work/designer-choices")" \
  QV_OPEN_DOCUMENT="QvDesignR5=$(rel "$designer_layout");QvGainR5=$(rel "$run")" \
  QV_RUN_COMMANDS="QvDesignR5=901 waitfile:$(rel "$run") 57604;QvGainR5=57603 waitfile:$(rel "$renamed") 57600 1 1 1 1" \
  QV_CONTROL_VALUES="QvGainR5=$(rel "$work/new-values")" \
  QV_SAVE_WINDOW="$(rel "$work")/renamed-%p.png" QV_QUIT_AFTER_PAINT=1 \
  timeout 120 "$(rel "$designer")" "$(rel "$work/Sample/Sample.QVP")" 2>"$work/stderr-renamed" ||
  fail "the designer and the yield program ended with $?: $(cat "$work/stderr-renamed")"
[ -f "$renamed" ] || fail "the designer did not save its layout as LT4BLK.QVL"
new="$work/Sample/EnergyYield/YSMP009.QVY"
[ -f "$new" ] || fail "File > New wrote no YSMP009.QVY: $(cat "$trec")"
expect_messages "$trec" "Please check the wind files."
layout=$(sample value "$new" FILENAMES LayoutFile)
case $layout in
  *LT4BLK.QVL) ;;
  *) fail "the new run names the layout $layout, not the one the designer has open" ;;
esac
grep -q $'^Title=  *After Save Layout As\r$' "$new" || fail "the new run does not carry the title typed"

# A first start in the project: its three folders, said once, with the Dump line; with
# no project defaults the program says so and starts.
rm -rf "$work/Sample/EnergyYield"
from_tools first QvGainR5 901 "" ""
rec="$work/record-first-QvGainR5"
[ "$(wc -l < "$rec")" -eq 2 ] || fail "the first start said more than the folders and the defaults"
grep -q '^This appears to be the first time that EnergyYield has' "$rec" ||
  fail "the first start did not say it made the folders"
grep -qF 'EnergyYield Dump\n' "$rec" || fail "the first-time message has no Dump line"
grep -q '^There is no default energy yield file' "$rec" ||
  fail "the first start did not say there are no project defaults"
for f in EnergyYield EnergyYield/Results EnergyYield/Dump; do
  [ -d "$work/Sample/$f" ] || fail "no $f folder in the project"
done

# Bad run files: one message each, naming the file.
cp "$data/Sample/EnergyYield/SMP.QVY" "$work/Sample/EnergyYield/SMP.QVY"
cp "$data/Sample/EnergyYield/YSMP001.QVY" "$run"
mkdir -p "$work/elsewhere"
expect_bad_files_refused QvGainR5 901 "$run" "$work/elsewhere" QVY \
  "The file is empty" "energy yield file" "energy yield file"

echo "Energy yield end-to-end test passed"
