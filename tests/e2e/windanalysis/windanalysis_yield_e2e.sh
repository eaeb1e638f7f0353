#!/usr/bin/env bash
# The wind analysis's long-term rose used as a planner uses it: Run > MCP Analysis of the
# sample's run in the wind analysis program (Analyse, No to changing the gradients, Finish)
# writes WindData/RSMP002.QVR at the height of the site series it predicts (the 60 m
# speeds); the conversion program turns the measured 60 m series into a rose of its own;
# the energy yield program then calculates the sample's yield on each rose with every
# turbine's hub at the mast's 60 m. The two yields agree within what the MCP's scatter
# allows, which they would not if the long-term rose stood at another height.
#   windanalysis_yield_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
first_start
wind="$work/Sample/WindData"
rose="$wind/RSMP002.QVR"

# Run > MCP Analysis: the sheet's analysis page, Analyse, No, Finish.
printf 'No\n' > "$work/answers"
QV_MESSAGE_SCRIPT="QvMastR5=$(rel "$work/answers")" \
  from_tools mcp QvMastR5 906 "$wind/WSMP001.QVW" "32775 12324 12325"
expect_messages "$work/record-mcp-QvDesignR5"
expect_messages "$work/record-mcp-QvMastR5" "Do you want to modify the calculated gradients or intercepts"
[ -s "$rose" ] || fail "the analysis wrote no long-term rose"
grep -q $'^ReferenceHeight=  *60\\.00\r$' "$rose" ||
  fail "the long-term rose does not stand at the site series' 60 m: $(grep -a '^ReferenceHeight' "$rose")"

# The measured 60 m series as a rose through the conversion program's raw wind data pages
# (the values of its own end-to-end test: speed and deviation at 60 m and 40 m, direction).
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
measured="$wind/SMPMAST.QVR"
QV_CONTROL_VALUES="QvXformR5=$(rel "$work/raw-values")" \
  QV_MESSAGE_SCRIPT="QvXformR5=$(rel "$work/raw-answers")" \
  from_tools raw QvXformR5 908 "" "2001,12324,12324,12324,2081,12324,12324" \
  "$(printf '%s\n' "$(rel "$wind/SMPMAST.TXT")" "$(rel "$measured")")"
expect_messages "$work/record-raw-QvDesignR5"
[ -s "$measured" ] || fail "the conversion wrote no rose of the measured series"
grep -q $'^ReferenceHeight=  *60\\.00\r$' "$measured" || fail "the measured series' rose is not at 60 m"

# The sample's yield run on each rose, every turbine the sample's type with its hub at 60 m.
sed 's/^HubHeight=\( *\)80\.00/HubHeight=\160.00/' "$work/Sample/Turbines/QV2000.WTD" > "$work/Sample/Turbines/QV2000M.WTD"
grep -q '^HubHeight=  *60\.00' "$work/Sample/Turbines/QV2000M.WTD" || fail "no turbine type with a 60 m hub"
for name in MCP MAST; do
  file=RSMP002.QVR
  [ $name = MAST ] && file=SMPMAST.QVR
  sed -e "s/^RoseFile=\( *\).*\r$/RoseFile=\1WindData\\\\$file\r/" \
      -e "s/^TurbineFile=\( *\).*\r$/TurbineFile=\1Turbines\\\\QV2000M.WTD\r/" \
      -e "s/^UseTurbineFile=\( *\)0\r$/UseTurbineFile=\11\r/" \
      "$work/Sample/EnergyYield/YSMP001.QVY" > "$work/Sample/EnergyYield/Y$name.QVY"
  grep -q "^UseTurbineFile=  *1"$'\r$' "$work/Sample/EnergyYield/Y$name.QVY" || fail "the $name run takes no turbine file"
  from_tools "yield$name" QvGainR5 901 "$work/Sample/EnergyYield/Y$name.QVY" "32773"
  expect_messages "$work/record-yield$name-QvDesignR5"
  expect_messages "$work/record-yield$name-QvGainR5"
  [ -s "$work/Sample/EnergyYield/Dump/Y$name.YDU" ] || fail "the yield on the $name rose left no dump"
done

# The net yields from the dumps, against the scatter the analysis's dump keeps.
turbines=$(sample locations "$work/Sample/Layout1.QVL" TURBINES | wc -l)
python3 "$e2e_dir/windanalysis/windanalysis_yield.py" "$work/Sample/EnergyYield/Dump/YMCP.YDU" \
  "$work/Sample/EnergyYield/Dump/YMAST.YDU" "$turbines" "$wind/Dump/WSMP001.WDU" ||
  fail "the yield on the long-term rose is not the yield on the measured series' rose"

echo "Wind analysis rose in the energy yield end-to-end test passed"
