#!/usr/bin/env bash
# The data conversion program as a planner uses it: alone it is refused; started from the
# designer's Tools menu on the sample project, the wizard takes the sample's Arc/Info ASCII
# grid, proposes its region, converts it into a height grid that matches the site's own
# grid and shows the summary; a truncated grid is refused and leaves the earlier output; a
# WAsP change-line map across the site becomes a roughness grid with each side's value; a
# WAsP power curve becomes a turbine file, and one cut after its third line is refused.
#   conversion_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"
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
python3 "$e2e_dir/conversion_grid.py" "$work/Sample/SampleHill.GTH" "$out" ||
  fail "the converted grid is not the site's height grid"
python3 "$e2e_dir/conversion_summary.py" "$work/hill-QvXformR5.png" SampleHill.asc SampleHillX.GTH ||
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
python3 "$e2e_dir/conversion_summary.py" "$work/short-QvXformR5.png" Short.asc SampleHillX.GTH --failed ||
  fail "the summary page does not say the file was not converted"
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
python3 "$e2e_dir/conversion_rough.py" "$rough" 410550 5611750 411650 5613650 0.4 0.03 ||
  fail "the roughness grid does not follow the change line"
python3 "$e2e_dir/conversion_summary.py" "$work/rough-QvXformR5.png" Change.map Change.GTR \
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
python3 "$e2e_dir/conversion_summary.py" "$work/turbine-QvXformR5.png" T600.POW T600.WTD \
  --type "WASP power data (*.POW)" --out "Quorvane turbine data" ||
  fail "the summary page does not show the turbine conversion"
cp "$wtd" "$work/earlier.WTD"
head -3 "$pow" > "$work/Sample/Convert/Cut.POW"
turbine_run cut "$work/Sample/Convert/Cut.POW"
grep -q "CWASPTurbData" "$work/record-cut-QvXformR5" || fail "the cut power file gave no reader message"
cmp -s "$wtd" "$work/earlier.WTD" || fail "a failed turbine conversion changed the earlier file"
python3 "$e2e_dir/conversion_summary.py" "$work/cut-QvXformR5.png" Cut.POW T600.WTD \
  --type "WASP power data (*.POW)" --out "Quorvane turbine data" --failed ||
  fail "the summary page does not say the turbine file was not converted"
echo "Data conversion end-to-end test passed"
