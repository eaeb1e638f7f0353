#!/usr/bin/env bash
# The data conversion program as a planner uses it: alone it is refused; started from the
# designer's Tools menu on the sample project, the wizard takes the sample's Arc/Info ASCII
# grid, proposes its region, converts it into a height grid that matches the site's own
# grid and shows the summary; a truncated grid is refused and leaves the earlier output; a
# WAsP change-line map across the site becomes a roughness grid with each side's value; a
# WAsP power curve becomes a turbine file, and one cut after its third line is refused.
# The sample mast series becomes a wind rose with the run's statistics on the summary, and
# a WAsP histogram a rose of its frequencies.
# The sample's frequency table goes through the table wizard into a wind rose that the
# designer opens and draws as the table says, once more from the kept definition; a table
# without valid data and a control the wizard lacks are refused.
#   conversion_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
xform="$(dirname "$designer")/QvXformR5"
expect_refused_alone "$(rel "$xform")" -qx "Data Conversion can only be started from Quorvane"
first_start

# Browse (the input), Next, Next, Browse (the output), Initialise, Next, Convert; the
# format typed into the input page before Browse.
commands="2001,12324,12324,2021,2032,12324,12324"
printf '%s\n' "2006 Arc/Info raster ASCII grid data" > "$work/values"
out="$work/Sample/Convert/SampleHillX.GTH"
convert_run() {
  local name=$1 input=$2
  QV_CONTROL_VALUES="QvXformR5=$(rel "$work/values")" \
    from_tools "$name" QvXformR5 908 "" "$commands" "$(printf '%s\n' "$(rel "$input")" "$(rel "$out")")"
  expect_messages "$work/record-$name-QvDesignR5"
}

convert_run hill "$work/Sample/Convert/SampleHill.asc"
expect_messages "$work/record-hill-QvXformR5"
[ -f "$out" ] || fail "no height grid written"
python3 "$e2e_dir/conversion/conversion_grid.py" "$work/Sample/SampleHill.GTH" "$out" ||
  fail "the converted grid is not the site's height grid"
python3 "$e2e_dir/conversion/conversion_summary.py" "$work/hill-QvXformR5.png" SampleHill.asc SampleHillX.GTH ||
  fail "the summary page does not show the converted file"
# The grid viewer draws the converted grid as it draws the site's own.
from_tools view QvMeshR5 910 "$out" ""
expect_messages "$work/record-view-QvDesignR5"
expect_messages "$work/record-view-QvMeshR5"
expect_site_grid_drawn "$work/view-QvMeshR5.png"

# A truncated grid: the reader's message, the summary says so, the earlier grid stays.
cp "$out" "$work/earlier.GTH"
head -c 20000 "$work/Sample/Convert/SampleHill.asc" > "$work/Sample/Convert/Short.asc"
convert_run short "$work/Sample/Convert/Short.asc"
rec="$work/record-short-QvXformR5"
[ -s "$rec" ] || fail "the truncated grid gave no message"
grep -q "CQvXformHeightPage::ConvertData()" "$rec" || fail "the message does not say where"
cmp -s "$out" "$work/earlier.GTH" || fail "a failed conversion changed the earlier grid"
[ -z "$(ls "$work/Sample/Convert" | grep -v '^SampleHill\.asc$\|^SampleHillX\.GTH$\|^Short\.asc$')" ] ||
  fail "a failed conversion left files beside the output"
python3 "$e2e_dir/conversion/conversion_summary.py" "$work/short-QvXformR5.png" Short.asc SampleHillX.GTH --failed ||
  fail "the summary page does not say the file was not converted"
# "Generic frequency table" on the sample's table: the table wizard's pages get 1 header
# line, the title on line 1 and 12 values a row from value 2; its summary offers to keep
# the definition (Yes, a file, a title); the rose page gets the anemometer height and the
# output; then Convert. Steps of control values are one a press.
cat > "$work/table-values" <<'VALUES'
2005 1
2006 Generic frequency table
-
-
4103 1
4104 1
4106 12
-
4202 2
-
-
-
-
2501 Sample table from the conversion test
-
2210 60
VALUES
printf 'Yes\n' > "$work/table-answers"
rose="$work/Sample/WindData/SMPTABLE.QVR"
QV_CONTROL_VALUES="QvXformR5=$(rel "$work/table-values")" \
  QV_MESSAGE_SCRIPT="QvXformR5=$(rel "$work/table-answers")" \
  from_tools table QvXformR5 908 "" "2001,12324,12324,12324,12324,12324,12324,1,2201,12324,12324" \
  "$(printf '%s\n' "$(rel "$work/Sample/WindData/SMPTABLE.TXT")" \
     "$(rel "$work/Sample/WindData/SMPTABLE2.TFW")" "$(rel "$rose")")"
expect_messages "$work/record-table-QvDesignR5"
expect_messages "$work/record-table-QvXformR5" "Do you want to save this definition for later use?"
[ -f "$rose" ] || fail "no wind rose written from the table"
grep -q '^Title=.*Sample table from the conversion test' "$work/Sample/WindData/SMPTABLE2.TFW" ||
  fail "the table definition was not kept under its title"
# The table wizard left waiting on its summary, which names the files and the outcome.
notes="$work/table-QvXformR5.png.txt"
grep -q '^dialog 1 [0-9]* [0-9]* Table Data$' "$notes" &&
  grep -q '^control 1 2220 .*/Sample/WindData/SMPTABLE\.TXT$' "$notes" &&
  grep -q '^control 1 2221 .*/Sample/WindData/SMPTABLE\.QVR$' "$notes" &&
  grep -q '^control 1 2222 Generic frequency table$' "$notes" &&
  grep -q '^control 1 2223 Quorvane rose data$' "$notes" &&
  grep -q '^control 1 2224 The file has been converted\.' "$notes" ||
  fail "the table summary does not show the conversion: $(cat "$notes")"

# The designer opens the rose (Wind Distribution > Open > Distribution File) without a
# message and draws it (View..., OK).
rel "$rose" > "$work/choices-rose"
rec=$(record rose)
QV_MESSAGE_RECORD=$rec QV_CHOICE_SCRIPT=$(rel "$work/choices-rose") QV_RUN_COMMANDS="32845 32844 1" \
  QV_SAVE_WINDOW=$(rel "$work/rose.png") QV_QUIT_AFTER_PAINT=1 \
  timeout 90 "$(rel "$designer")" "$(rel "$work/Sample/Sample.QVP")" 2>"$work/stderr-rose" ||
  fail "the designer viewing the table's rose ended with $?: $(cat "$work/stderr-rose")"
expect_messages "$rec"
python3 "$e2e_dir/conversion/conversion_rose.py" "$rose" "$work/Sample/WindData/SMPTABLE.TXT" \
  "$work/rose.dialog1.png" || fail "the rose is not the table's"

# A second run starts from the kept definition (Initialise from Configuration File, its
# file chosen), declines to save it again, and gives the same rose but for its date and time.
printf '%s\n' "2005 1" "2006 Generic frequency table" - - - - - - - - "2210 60" > "$work/again-values"
printf 'No\n' > "$work/again-answers"
again="$work/Sample/WindData/SMPTABLE3.QVR"
QV_CONTROL_VALUES="QvXformR5=$(rel "$work/again-values")" \
  QV_MESSAGE_SCRIPT="QvXformR5=$(rel "$work/again-answers")" \
  from_tools again QvXformR5 908 "" "2001,12324,4110,12324,12324,12324,12324,12324,2201,12324,12324" \
  "$(printf '%s\n' "$(rel "$work/Sample/WindData/SMPTABLE.TXT")" \
     "$(rel "$work/Sample/WindData/SMPTABLE2.TFW")" "$(rel "$again")")"
expect_messages "$work/record-again-QvXformR5" "Do you want to save this definition for later use?"
[ -f "$again" ] || fail "no wind rose written from the kept definition"
cmp -s <(grep -av '^\(Date\|Time\)' "$rose") <(grep -av '^\(Date\|Time\)' "$again") ||
  fail "the kept definition gave another rose"

# A control the input page lacks ends the scripted run at once (exit code 3), saying which,
# with no window saved and nothing written.
printf '%s\n' "9999 nothing" > "$work/bad-values"
rec=$(record bad-QvXformR5)
QV_MESSAGE_RECORD="QvXformR5=$(rel "$rec")" QV_CONTROL_VALUES="QvXformR5=$(rel "$work/bad-values")" \
  QV_RUN_COMMANDS="QvDesignR5=908;QvXformR5=2001" QV_CHOICE_SCRIPT="QvXformR5=$(rel "$work/choices-rose")" \
  QV_SAVE_WINDOW="$(rel "$work")/bad-%p.png" QV_QUIT_AFTER_PAINT=1 \
  timeout 120 "$(rel "$designer")" "$(rel "$work/Sample/Sample.QVP")" 2>"$work/stderr-bad" ||
  fail "the designer starting a bad script ended with $?"
grep -q '^Scripted run of QvXformR5: the dialog "Wizard" has no control 9999$' "$work/stderr-bad" ||
  fail "the bad control was not named: $(grep -v propagateSizeHints "$work/stderr-bad")"
[ ! -f "$work/bad-QvXformR5.png" ] || fail "a bad script saved the window"
expect_messages "$rec"

# A table with a value beyond 1e20 in every row: the summary page says no valid data was
# found, naming the column, and keeps the page; no rose is written.
awk 'NR == 1 { print; next } { $5 = "1e25"; print }' ORS='\r\n' \
  "$work/Sample/WindData/SMPTABLE.TXT" > "$work/Sample/WindData/BADTABLE.TXT"
printf '%s\n' "2005 1" "2006 Generic frequency table" - - "4103 1" "4104 1" "4106 12" - "4202 2" \
  > "$work/badtable-values"
QV_CONTROL_VALUES="QvXformR5=$(rel "$work/badtable-values")" \
  from_tools badtable QvXformR5 908 "" "2001,12324,12324,12324,12324,12324,12324" \
  "$(rel "$work/Sample/WindData/BADTABLE.TXT")"
none='No valid data was found.\n\nThe most errors were in column 4\n'
expect_messages "$work/record-badtable-QvXformR5" "$none" "$none"
grep -q '^dialog 1 [0-9]* [0-9]* Table Data$' "$work/badtable-QvXformR5.png.txt" &&
  grep -q '^control 1 4501 ' "$work/badtable-QvXformR5.png.txt" ||
  fail "the table wizard did not stay on its summary page"
[ ! -f "$work/Sample/WindData/BADTABLE.QVR" ] || fail "a table without valid data gave a rose"

# A change line across the site, 0.4 m on its north-west (left) side, 0.03 m on the other:
# the roughness page proposes the map's extent and the grid takes each side's roughness.
map="$work/Sample/Convert/Change.map"
printf '%s\r\n' "+ Change line" "         0.0         0.0         0.0         0.0" \
  "         1.0         1.0         1.0         1.0" "         1.0         0.0" \
  "     0.40000     0.03000           2" "    410550.0   5611750.0" "    411650.0   5613650.0" > "$map"
printf '%s\n' "2003 1" "2006 WASP terrain data (*.MAP)" > "$work/values"
rough="$work/Sample/Convert/Change.GTR"
commands="2001,12324,12324,2041,2052,12324,12324"
QV_CONTROL_VALUES="QvXformR5=$(rel "$work/values")" \
  from_tools rough QvXformR5 908 "" "$commands" "$(printf '%s\n' "$(rel "$map")" "$(rel "$rough")")"
expect_messages "$work/record-rough-QvDesignR5"
expect_messages "$work/record-rough-QvXformR5"
[ -f "$rough" ] || fail "no roughness grid written"
python3 "$e2e_dir/conversion/conversion_rough.py" "$rough" 410550 5611750 411650 5613650 0.4 0.03 ||
  fail "the roughness grid does not follow the change line"
python3 "$e2e_dir/conversion/conversion_summary.py" "$work/rough-QvXformR5.png" Change.map Change.GTR \
  --type "WASP terrain data (*.MAP)" || fail "the summary page does not show the roughness conversion"
# Turbine data: Browse (the input), Next, Browse (the output), Next, Convert.
pow="$work/Sample/Convert/T600.POW"
printf '%s\r\n' "T600 power curve" "0" "1.0 1.0" "4 20000 0.8" "8 250000 0.75" "12 560000 0.5" \
  "16 600000 0.2" > "$pow"
printf '%s\n' "2004 1" "2006 WASP power data (*.POW)" > "$work/values"
wtd="$work/Sample/Convert/T600.WTD"
turbine_run() {
  local name=$1 input=$2
  QV_CONTROL_VALUES="QvXformR5=$(rel "$work/values")" \
    from_tools "$name" QvXformR5 908 "" "2001,12324,2061,12324,12324" \
    "$(printf '%s\n' "$(rel "$input")" "$(rel "$wtd")")"
  expect_messages "$work/record-$name-QvDesignR5"
}
turbine_run turbine "$pow"
expect_messages "$work/record-turbine-QvXformR5"
[ -f "$wtd" ] || fail "no turbine file written"
for p in "    8.00     250.00" "   12.00     560.00"; do
  grep -q "$p" "$wtd" || fail "the turbine file lacks the power point $p"
done
python3 "$e2e_dir/conversion/conversion_summary.py" "$work/turbine-QvXformR5.png" T600.POW T600.WTD \
  --type "WASP power data (*.POW)" --out "Quorvane turbine data" ||
  fail "the summary page does not show the turbine conversion"
cp "$wtd" "$work/earlier.WTD"
head -3 "$pow" > "$work/Sample/Convert/Cut.POW"
turbine_run cut "$work/Sample/Convert/Cut.POW"
grep -q "CWASPTurbData" "$work/record-cut-QvXformR5" || fail "the cut power file gave no reader message"
cmp -s "$wtd" "$work/earlier.WTD" || fail "a failed turbine conversion changed the earlier file"
python3 "$e2e_dir/conversion/conversion_summary.py" "$work/cut-QvXformR5.png" Cut.POW T600.WTD \
  --type "WASP power data (*.POW)" --out "Quorvane turbine data" --failed ||
  fail "the summary page does not say the turbine file was not converted"
# Raw wind data: the sample mast series through the raw data page (two header lines, the
# title on the first, ten values a record: speed and deviation at 60 m and 40 m, direction,
# temperature, pressure; hourly records, deviations), the transform and the output pages
# (Browse answers the notice on the output folder) into a rose; the summary shows the run's
# statistics, and the rose holds numpy's binning of the series.
cat > "$work/raw-values" <<'VALUES'
2005 1
2006 Raw wind data
-
-
2130 2
2131 1
2133 10
2134 3
2135 5
2136 4
2137 6
2138 7
2139 8
2140 9
2159 60
2157 60
2158 40
2155 1
VALUES
printf 'OK\n' > "$work/raw-answers"
series="$work/Sample/WindData/SMPMAST.TXT"
mast="$work/Sample/WindData/SMPMAST.QVR"
QV_CONTROL_VALUES="QvXformR5=$(rel "$work/raw-values")" \
  QV_MESSAGE_SCRIPT="QvXformR5=$(rel "$work/raw-answers")" \
  from_tools raw QvXformR5 908 "" "2001,12324,12324,12324,2081,12324,12324" \
  "$(printf '%s\n' "$(rel "$series")" "$(rel "$mast")")"
expect_messages "$work/record-raw-QvDesignR5"
expect_messages "$work/record-raw-QvXformR5" \
  'If this conversion is part of a project\nthe normal output folder for the wind rose\nwould be .\Projectname\WindData\n\nSelect this folder if that is desired.'
[ -f "$mast" ] || fail "no wind rose written from the raw wind data"
/usr/bin/python3 "$repo/tests/conversion/xform/rawwind_reference.py" "$series" "$work/raw-reference" 8760 5 ||
  fail "no reference binning of the mast series"
python3 "$e2e_dir/conversion/conversion_rawwind.py" "$mast" "$series" "$work/raw-reference" "$work/raw-QvXformR5.png" ||
  fail "the raw wind conversion does not show or hold the series"

# A WAsP histogram: input, Next to the output page, Browse, Next, Convert; the rose keeps
# the sectors' frequencies and the hours of each bin.
tab="$work/Sample/WindData/HILL.TAB"
printf '%s\r\n' "Hill station" " 0.0 0.0 25.0" " 2 1.0 0.0 0" " 40.0 60.0" " 2 500 400" " 4 500 600" > "$tab"
printf '%s\n' "2005 1" "2006 WASP histogram data (*.TAB)" > "$work/tab-values"
hill="$work/Sample/WindData/HILL.QVR"
QV_CONTROL_VALUES="QvXformR5=$(rel "$work/tab-values")" \
  QV_MESSAGE_SCRIPT="QvXformR5=$(rel "$work/raw-answers")" \
  from_tools tab QvXformR5 908 "" "2001,12324,2081,12324,12324" \
  "$(printf '%s\n' "$(rel "$tab")" "$(rel "$hill")")"
expect_messages "$work/record-tab-QvDesignR5"
[ "$(wc -l < "$work/record-tab-QvXformR5")" -eq 1 ] || fail "the histogram run said more than the Browse notice"
[ -f "$hill" ] || fail "no wind rose written from the histogram"
grep -aq '^Frequency= *40\.000  *60\.000' "$hill" && grep -aq '^ReferenceHeight= *25\.00' "$hill" &&
  grep -aq '^WindSpeed= *4\.0000  *1752\.00  *3153\.60' "$hill" ||
  fail "the histogram's rose does not hold its frequencies and hours: $(grep -a '^\(Freq\|WindSpeed\)' "$hill")"
python3 "$e2e_dir/conversion/conversion_summary.py" "$work/tab-QvXformR5.png" HILL.TAB HILL.QVR \
  --type "WASP histogram data (*.TAB)" --out "Quorvane rose data" ||
  fail "the summary page does not show the histogram conversion"

echo "Data conversion end-to-end test passed"
