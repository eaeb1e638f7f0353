#!/usr/bin/env bash
# The optimisation run-data sheet as a planner uses it: started from the designer's Tools
# menu on the sample's optimisation run, Edit > Run Data shows "Optimisation Parameters"
# on its first page, "Data Files", with the run's files; the sample's turbine file chosen
# there and OK, then File > Save: the saved run holds the turbine file and a separation for
# each of the layout's houses, and View > Run Data shows the run. The Noise page's "Set up
# noise model" opens "Noise Model Parameters": ISO 9613 by octaves gives the ISO 9613-1
# coefficients on its Attenuation page; a distance limit accepted there, with Yes to the
# designer's settings, reaches the saved run and the designer's noise settings file.
#   optimisation_sheet_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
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
python3 "$e2e_dir/optimisation/optimisation_sheet.py" "$work/sheet-QvPlaceR5.dialog1.png" 9 ||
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

# The noise model sheet from the Noise page (the constraint applied), with Yes to the
# designer's settings (the sample has none, so the run's stay): ISO 9613 by octaves on its
# Model page, then "Reset attenuation to original defaults" on its Attenuation page gives
# ISO 9613 at 70 % and 10 degrees C. The sheet is left open there.
next="12324 12324 12324 12324 12324 12324 12324 12324"
printf -- '-\n-\n-\n-\n-\n-\n-\n-\n4250 1\n-\n-\n4131 1\n4133 1\n' > "$work/noise-values"
printf 'Yes\nYes\n' > "$work/noise-answers"
QV_CONTROL_VALUES="QvPlaceR5=$(rel "$work/noise-values")" QV_MESSAGE_SCRIPT="QvPlaceR5=$(rel "$work/noise-answers")" \
  from_tools noise QvPlaceR5 902 "$run" "32772 $next 4273 12324 12324 4174"
expect_messages "$work/record-noise-QvPlaceR5" \
  "Do you want the noise model set to match the Designer noise model settings?"
txt="$work/noise-QvPlaceR5.png.txt"
grep -q '^dialog 1 [0-9]* [0-9]* Noise Model Parameters$' "$txt" ||
  fail "Set up noise model did not show the noise model sheet"
grep -qxF "control 1 4170 Use ISO 9613 attenuation (specify humidity and temperature)" "$txt" ||
  fail "the Attenuation page is not the one shown"
/usr/bin/python3 - "$txt" <<'PY' || fail "the Attenuation page's coefficients are not ISO 9613-1's at 70 % and 10 degrees C"
import math, sys
shown = {}
for line in open(sys.argv[1]):
    parts = line.split(" ", 3)
    if parts[0] == "control" and 4176 <= int(parts[2]) <= 4183:
        shown[int(parts[2])] = float(parts[3])
def alpha(f, c=10.0, hr=70.0):  # ISO 9613-1 eqs. (3) to (5) at 101.325 kPa, dB/m
    T, T0, T01 = c + 273.15, 293.15, 273.16
    h = hr * 10 ** (-6.8346 * (T01 / T) ** 1.261 + 4.6151)
    fro = 24 + 4.04e4 * h * (0.02 + h) / (0.391 + h)
    frn = (T / T0) ** -0.5 * (9 + 280 * h * math.exp(-4.170 * ((T / T0) ** (-1 / 3) - 1)))
    return 8.686 * f * f * (1.84e-11 * (T / T0) ** 0.5 + (T / T0) ** -2.5 * (
        0.01275 * math.exp(-2239.1 / T) / (fro + f * f / fro) + 0.1068 * math.exp(-3352 / T) / (frn + f * f / frn)))
assert len(shown) == 8, shown
for b in range(8):
    want = alpha(1000 * 10 ** (3 * (b - 4) / 10))
    # the table's three figures (0.01 dB/km below 1 dB/km)
    assert abs(shown[4176 + b] - want) <= max(0.005 * want, 0.5e-5) + 1e-9, (b, shown[4176 + b], want)
PY
python3 "$e2e_dir/optimisation/optimisation_sheet.py" "$work/noise-QvPlaceR5.dialog1.png" 4 ||
  fail "the noise model sheet's picture is not its four tabs"

# A distance limit of 3000 m on its Model page, OK, Yes to resetting the designer's
# settings; the run-data sheet's OK and File > Save.
cp "$run" "$work/before-noise.QVO"
printf -- '-\n-\n-\n-\n-\n-\n-\n-\n4250 1\n-\n-\n4138 1\n4139 3000\n' > "$work/noisesave-values"
QV_CONTROL_VALUES="QvPlaceR5=$(rel "$work/noisesave-values")" QV_MESSAGE_SCRIPT="QvPlaceR5=$(rel "$work/noise-answers")" \
  from_tools noisesave QvPlaceR5 902 "$run" "32772 $next 4273 12324 1 1 57603"
expect_messages "$work/record-noisesave-QvPlaceR5" \
  "Do you want the noise model set to match the Designer noise model settings?" \
  "Do you want the Designer noise model reset to match these settings?"
[ "$(sample value "$run" NOISELIMIT Apply)" = 1 ] || fail "the saved run does not apply its noise constraint"
[ "$(sample value "$run" NOISEDISTANCELIMIT UseDistanceLimit)" = 1 ] &&
  [ "$(sample value "$run" NOISEDISTANCELIMIT DistanceLimit)" = 3000 ] ||
  fail "the saved run does not hold the distance limit of the noise model sheet"
# The sample's noise settings pass through the sheet unchanged: only the constraint's
# switch, the distance limit and the revision stamps differ.
changing='^(DateRevised|TimeRevised|Version|Apply|UseDistanceLimit|DistanceLimit)='
diff <(tr -d '\r' < "$work/before-noise.QVO" | grep -Ev "$changing") <(tr -d '\r' < "$run" | grep -Ev "$changing") \
  > "$work/noise.diff" || fail "the noise model sheet changed more of the run: $(cat "$work/noise.diff")"
abbreviation=$(sample value "$work/Sample/Sample.QVP" PROJECT Abbreviation 2>/dev/null || echo SMP)
noise_settings="$work/Sample/N$abbreviation.QVN"
[ -f "$noise_settings" ] || fail "the designer's noise settings file was not written"
tr -d '\r' < "$noise_settings" | grep -qx 'DistanceLimit= *3000' ||
  fail "the designer's noise settings do not hold the distance limit: $(tr -d '\r' < "$noise_settings" | grep -i distance)"
grep -q $'\r$' "$noise_settings" || fail "the designer's noise settings are not CR LF"

echo "Optimisation sheet end-to-end test passed"
