#!/usr/bin/env bash
# The optimisation run-data sheet as a planner uses it: started from the designer's Tools
# menu on the sample's optimisation run, Edit > Run Data shows "Optimisation Parameters"
# on the run's values; a region changed on the General page and OK, then File > Save:
# the saved run holds the new region and a separation for each of the layout's houses,
# and View > Run Data shows it.
#   optimisation_sheet_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"
run="$work/Sample/Optimisation/OSMP001.QVO"
first_start

# The sheet left open: its General page shows the run's region and fixed turbine.
from_tools sheet QvPlaceR5 902 "$run" 32772
expect_messages "$work/record-sheet-QvDesignR5"
expect_messages "$work/record-sheet-QvPlaceR5"
txt="$work/sheet-QvPlaceR5.png.txt"
grep -q '^dialog 1 [0-9]* [0-9]* Optimisation Parameters$' "$txt" ||
  fail "Edit > Run Data did not show the run-data sheet"
read -r west south east north < <(sample value "$run" BOUNDARIES OverallLimit)
for field in "4210 $west" "4211 $east" "4212 $south" "4209 $north" "4204 1"; do
  grep -qxF "control 1 $field" "$txt" || fail "the General page does not show $field"
done
fixed=$(sample value "$run" TURBINESFIXED NoOfTurbinesFixed)
python3 "$e2e_dir/optimisation_sheet.py" "$work/sheet-QvPlaceR5.dialog1.png" 6 "$fixed" ||
  fail "the sheet's picture is not its six tabs over the General page"

# West moved 100 m east, OK, File > Save.
printf '4210 %d\n' $((west + 100)) > "$work/sheet-values"
QV_CONTROL_VALUES="QvPlaceR5=$(rel "$work/sheet-values")" \
  from_tools edit QvPlaceR5 902 "$run" "32772 1 57603"
expect_messages "$work/record-edit-QvDesignR5"
expect_messages "$work/record-edit-QvPlaceR5"
read -r w s e n < <(sample value "$run" BOUNDARIES OverallLimit)
[ "$w $s $e $n" = "$((west + 100)) $south $east $north" ] ||
  fail "the saved run's region is not the one entered: $w $s $e $n"
houses=$(sample locations "$work/Sample/Layout1.QVL" HOUSES | wc -l)
[ "$houses" -gt 0 ] || fail "the sample layout has no houses"
[ "$(sample value "$run" HOUSESEPARATION NoOfHouses)" = "$houses" ] ||
  fail "the saved run does not hold a separation for each of the $houses houses"
minimum=$(sample value "$run" HOUSESEPARATION Minimum)
[ "$(tr -d '\r' < "$run" | sed -n 's/^HouseSeparation= *//p' | sort -u)" = "$minimum" ] ||
  fail "the houses' separations are not the overall minimum $minimum"
grep -q $'\r$' "$run" || fail "the saved run lost its CR LF line ends"
# Every other line is as it was but for the revision stamps and the house lists.
changing='^(DateRevised|TimeRevised|Version|OverallLimit|NoOfHouses|HouseSeparation|NoOfHouseLimits|HouseNoiseLimit)='
diff <(tr -d '\r' < "$repo/samples/Sample/Optimisation/OSMP001.QVO" | grep -Ev "$changing") \
  <(tr -d '\r' < "$run" | grep -Ev "$changing") > "$work/run.diff" ||
  fail "the save changed more of the run than the sheet did: $(cat "$work/run.diff")"
# The main window after the save: the run is still open, so the toolbar's Save (the third
# button, after New and Open) is drawn enabled, in colour.
[ "$(pixels "$work/edit-QvPlaceR5.png" count 60 22 90 48 coloured)" -gt 20 ] ||
  fail "the window after the save shows no open run"

# View > Run Data, left open, shows the saved run: the new region and the fixed turbine.
from_tools rundata QvPlaceR5 902 "$run" 32775
expect_messages "$work/record-rundata-QvPlaceR5"
txt="$work/rundata-QvPlaceR5.png.txt"
grep -q '^dialog 1 [0-9]* [0-9]* Optimisation Run Data$' "$txt" || fail "View > Run Data did not show the run data"
for field in "3907 $((west + 100))" "3909 $east" "3906 $fixed" "3786 .\\Layout1.QVL"; do
  grep -qxF "control 1 $field" "$txt" || fail "the run data does not show $field"
done

echo "Optimisation sheet end-to-end test passed"
