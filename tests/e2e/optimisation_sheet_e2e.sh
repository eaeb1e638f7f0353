#!/usr/bin/env bash
# The optimisation run-data sheet as a planner uses it: started from the designer's Tools
# menu on the sample's optimisation run, Edit > Run Data shows "Optimisation Parameters"
# on its first page, "Data Files", with the run's files; the sample's turbine file chosen
# there and OK, then File > Save: the saved run holds the turbine file and a separation for
# each of the layout's houses, and View > Run Data shows the run.
#   optimisation_sheet_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"
run="$work/Sample/Optimisation/OSMP001.QVO"
first_start

# The sheet left open on "Data Files": the run's layout, no wind flow, no turbine file.
from_tools sheet QvPlaceR5 902 "$run" 32772
expect_messages "$work/record-sheet-QvDesignR5"
expect_messages "$work/record-sheet-QvPlaceR5"
txt="$work/sheet-QvPlaceR5.png.txt"
grep -q '^dialog 1 [0-9]* [0-9]* Optimisation Parameters$' "$txt" ||
  fail "Edit > Run Data did not show the run-data sheet"
layout=$(sample value "$run" FILENAMES LayoutFile)
for field in "3711 $layout" "3715 " "3717 " "3720 Do not use wind flow data"; do
  grep -qxF "control 1 $field" "$txt" || fail "the Data Files page does not show $field"
done
python3 "$e2e_dir/optimisation_sheet.py" "$work/sheet-QvPlaceR5.dialog1.png" 9 ||
  fail "the sheet's picture is not its nine tabs"

# The sample's turbine file used in preference to the layout's, OK, File > Save.
printf '3717 .\\Turbines\\QV2000.WTD\n3719 1\n' > "$work/sheet-values"
QV_CONTROL_VALUES="QvPlaceR5=$(rel "$work/sheet-values")" \
  from_tools edit QvPlaceR5 902 "$run" "32772 1 57603"
expect_messages "$work/record-edit-QvDesignR5"
expect_messages "$work/record-edit-QvPlaceR5"
[ "$(sample value "$run" FILENAMES TurbineFile)" = '.\Turbines\QV2000.WTD' ] ||
  fail "the saved run's turbine file is not the one chosen: $(sample value "$run" FILENAMES TurbineFile)"
[ "$(sample value "$run" FILENAMES UseTurbineFile)" = 1 ] || fail "the saved run does not use its turbine file"
[ "$(sample value "$run" ROSE East)" = "$(sample value "$repo/samples/Sample/Optimisation/OSMP001.QVO" ROSE East)" ] ||
  fail "the saved run's wind rose moved"
read -r west south east north < <(sample value "$run" BOUNDARIES OverallLimit)
houses=$(sample locations "$work/Sample/Layout1.QVL" HOUSES | wc -l)
[ "$houses" -gt 0 ] || fail "the sample layout has no houses"
[ "$(sample value "$run" HOUSESEPARATION NoOfHouses)" = "$houses" ] ||
  fail "the saved run does not hold a separation for each of the $houses houses"
minimum=$(sample value "$run" HOUSESEPARATION Minimum)
[ "$(tr -d '\r' < "$run" | sed -n 's/^HouseSeparation= *//p' | sort -u)" = "$minimum" ] ||
  fail "the houses' separations are not the overall minimum $minimum"
grep -q $'\r$' "$run" || fail "the saved run lost its CR LF line ends"
# Every other line is as it was but for the revision stamps and the house lists.
changing='^(DateRevised|TimeRevised|Version|TurbineFile|UseTurbineFile|NoOfHouses|HouseSeparation|NoOfHouseLimits|HouseNoiseLimit)='
diff <(tr -d '\r' < "$repo/samples/Sample/Optimisation/OSMP001.QVO" | grep -Ev "$changing") \
  <(tr -d '\r' < "$run" | grep -Ev "$changing") > "$work/run.diff" ||
  fail "the save changed more of the run than the sheet did: $(cat "$work/run.diff")"
# The main window after the save: the run is still open, so the toolbar's Save (the third
# button, after New and Open) is drawn enabled, in colour.
[ "$(pixels "$work/edit-QvPlaceR5.png" count 60 22 90 48 coloured)" -gt 20 ] ||
  fail "the window after the save shows no open run"

fixed=$(sample value "$run" TURBINESFIXED NoOfTurbinesFixed)
# View > Run Data, left open, shows the saved run: its region and the fixed turbine.
from_tools rundata QvPlaceR5 902 "$run" 32775
expect_messages "$work/record-rundata-QvPlaceR5"
txt="$work/rundata-QvPlaceR5.png.txt"
grep -q '^dialog 1 [0-9]* [0-9]* Optimisation Run Data$' "$txt" || fail "View > Run Data did not show the run data"
for field in "3907 $west" "3909 $east" "3906 $fixed" "3786 .\\Layout1.QVL"; do
  grep -qxF "control 1 $field" "$txt" || fail "the run data does not show $field"
done

echo "Optimisation sheet end-to-end test passed"
