#!/usr/bin/env bash
# Minimum cost of energy on a layout of two turbine types, as a planner runs it from the
# designer's Tools menu: the sample's optimisation run on a copy of the sample layout whose
# second and fourth turbines are of a second type and whose third stands outside the
# overall limit, where it stays parked (no restarts). The optimised layout, kept through
# the Save As dialog, has dropped the parked turbine, and every kept turbine has the type
# file, ident and height it had. A type without noise data is named when the noise limit
# stops the set-up.
#   optimisation_types_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
sample="$work/Sample"
mixed="$sample/LayoutMixed.QVL"
run="$sample/Optimisation/OMIXED.QVO"
kept="$sample/Kept.QVL"
first_start

sed -e 's/^\(Title=  *\).*\r$/\1QV 1500 - 70 m rotor\r/' -e 's/^\(Diameter=  *\)80\.00/\170.00/' \
  "$sample/Turbines/QV2000.WTD" > "$sample/Turbines/QV1500.WTD"
python3 - "$sample/Layout1.QVL" "$mixed" <<'PY' || fail "no mixed layout"
import sys
out, section, ident = [], None, None
for line in open(sys.argv[1], "rb").read().decode("cp1252").split("\r\n"):
    key = line.split("=", 1)[0].strip()
    value = line.split("=", 1)[1].strip() if "=" in line else ""
    if key == "Section":
        section = value
    elif key == "Ident" and section == "TURBINES":
        ident = int(value)
    if section == "TURBINES" and key == "File" and ident in (2, 4):
        line = line[:25] + ".\\Turbines\\QV1500.WTD"
    if section == "TURBINES" and key == "Easting" and ident == 3:
        line = line[:25] + "411300"
    out.append(line)
open(sys.argv[2], "wb").write("\r\n".join(out).encode("cp1252"))
PY
sed -e 's/^\(LayoutFile=  *\).*\r$/\1.\\LayoutMixed.QVL\r/' -e 's/^\(OptMode=  *\)0\r$/\11\r/' \
  -e 's/^\(MinimumTurbines=  *\)6\r$/\13\r/' -e 's/^\(NoOfStarts=  *\)8\r$/\10\r/' \
  -e 's/^\(MatrixEnd=  *\)1\r$/\10\r/' "$sample/Optimisation/OSMP001.QVO" > "$run"
grep -q $'^OptMode=  *1\r$' "$run" && grep -q 'LayoutMixed' "$run" || fail "no minimum cost run"

printf 'OK\nNo\nNo\n' > "$work/answers"
QV_MESSAGE_SCRIPT="QvPlaceR5=$(rel "$work/answers")" designer_layout="$mixed" \
  from_tools run QvPlaceR5 902 "$run" "32786" "$(rel "$kept")"
expect_messages "$work/record-run-QvPlaceR5" \
  "A valid layout was not found during optimisation.\n\nThe final layout will probably be unsatisfactory." \
  "              Optimisation completed\n\nThe layout data has been updated to the optimised layout.\n\nDo you wish to create a new Quorvane layout file?\n\nIf you answer No the standard File Save As dialog will start.\nUse Cancel if you do not wish to save the layout." \
  "Do you wish change the Optimisation run file \nto refer to the latest saved layout?"
[ -f "$kept" ] || fail "the optimised layout was not kept"
python3 - "$mixed" "$kept" <<'PY' || fail "the kept turbines did not keep their own types"
import sys
def turbines(path):
    found, section, ident, rec = {}, None, None, {}
    for line in open(path, "rb").read().decode("cp1252").split("\r\n"):
        key = line.split("=", 1)[0].strip()
        value = line.split("=", 1)[1].strip() if "=" in line else ""
        if key == "Section":
            section = value
        elif section == "TURBINES" and key == "Ident":
            ident = int(value)
        elif section == "TURBINES" and key in ("File", "Height"):
            found.setdefault(ident, {})[key] = value
    return found
start, end = turbines(sys.argv[1]), turbines(sys.argv[2])
if sorted(end) != [1, 2, 4, 5, 6]:
    sys.exit("the kept turbines are %s, not 1, 2, 4, 5 and 6" % sorted(end))
for ident, values in end.items():
    if values != start[ident]:
        sys.exit("turbine %d has %s, not its own %s" % (ident, values, start[ident]))
PY

# A type converted from a power curve has no noise table: with the sample run's noise limit
# the set-up names that type before it says it failed, and the layout stays as it was.
sed '/^\[NOISE\]/,/^\[ENDNOISE\]/d' "$sample/Turbines/QV2000.WTD" > "$sample/Turbines/QVCURVE.WTD"
! grep -q '^\[NOISE\]' "$sample/Turbines/QVCURVE.WTD" || fail "the power curve type kept its noise"
curve="$sample/LayoutCurve.QVL"
sed 's/^\(File=  *\)\.\\Turbines\\QV1500\.WTD\r$/\1.\\Turbines\\QVCURVE.WTD\r/' "$mixed" > "$curve"
grep -q 'QVCURVE' "$curve" || fail "no layout with the power curve type"
sed -e 's/^\(LayoutFile=  *\).*\r$/\1.\\LayoutCurve.QVL\r/' "$sample/Optimisation/OSMP001.QVO" \
  > "$sample/Optimisation/OCURVE.QVO"
cp "$curve" "$work/curve-before.QVL"
designer_layout="$curve" from_tools curve QvPlaceR5 902 "$sample/Optimisation/OCURVE.QVO" "32786"
expect_messages "$work/record-curve-QvPlaceR5" "Initialising noise : turbine 2 data is NULL." \
  "Set up optimise unsuccessful"
cmp -s "$curve" "$work/curve-before.QVL" || fail "the failed set-up changed the layout"

echo "Optimisation with two turbine types end-to-end test passed"
