#!/usr/bin/env bash
# Run > Calculate Wind Flow as a planner runs it: the designer on the sample project starts
# the wind-flow program on the sample's run, which calculates every direction. The only
# question is the last one, about the site region, answered Yes; the run's site velocity
# grid and normalisation listing are written into ZedeRazo/Results, normalised at the mast,
# and the window shows the results listing: one inked band per line with text, on the
# listing's line pitch.
# Opened again later, the run shows the same listing from its stored results.
#   zederazo_calculate_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
run="$work/Sample/ZedeRazo/FSMP001.QVF"
designer_layout="$work/Sample/Layout1.QVL"
first_start

printf 'Yes\n' > "$work/answers"
export QV_MESSAGE_SCRIPT="QvStreamR5=$(rel "$work/answers")"
from_tools calculate QvStreamR5 903 "$run" "32774"
expect_messages "$work/record-calculate-QvDesignR5"
rec="$work/record-calculate-QvStreamR5"
[ "$(wc -l < "$rec")" -eq 1 ] || fail "the calculation asked more than the region question: $(cat "$rec")"
grep -q '^The stored output from the wind flow calculation is based on the\\nsite map region presently displayed in the Designer module and\\nwill be generated for the following region at a grid spacing of ' "$rec" ||
  fail "the question was not the region's: $(cat "$rec")"
for f in FSMP001.FTV FSMP001.FRF; do
  [ -s "$work/Sample/ZedeRazo/Results/$f" ] || fail "no $f in ZedeRazo/Results"
done

# The site grid is normalised where the analysis and its graphs normalise: at the run's
# anemometer, the mast, every direction and height reads 1.
python3 "$e2e_dir/windflow/zederazo_reference.py" "$work/Sample/ZedeRazo/Results/FSMP001.FTV" \
  "$(sample value "$run" ROSE East)" "$(sample value "$run" ROSE North)" ||
  fail "the site velocity grid is not normalised at the run's anemometer"

directions=$(sed -n 's/^NoOfDirections= *\([0-9]*\).*/\1/p' "$run" | head -1)
[ -n "$directions" ] || fail "the sample run names no directions"
python3 "$e2e_dir/windflow/zederazo_listing.py" "$work/calculate-QvStreamR5.png" "$directions" ||
  fail "the window does not show the listing of $directions directions"

# Opened again, the run's stored results are analysed and listed at once, unasked.
unset QV_MESSAGE_SCRIPT
from_tools reopen QvStreamR5 903 "$run" ""
expect_messages "$work/record-reopen-QvStreamR5"
python3 "$e2e_dir/windflow/zederazo_listing.py" "$work/reopen-QvStreamR5.png" "$directions" ||
  fail "the run opened again does not show its listing"

# Page Down moves the listing on by a page.
from_tools page QvStreamR5 903 "$run" "32786"
expect_messages "$work/record-page-QvStreamR5"
cmp -s "$work/reopen-QvStreamR5.png" "$work/page-QvStreamR5.png" && fail "Page Down left the listing where it was"

# The chart gives way to the listing: View > Graphs... and its OK, then View > Listing,
# shows the listing as the run opened; and File > Close after the graph leaves the view
# empty, no chart over it.
from_tools listed QvStreamR5 903 "$run" "32778,1,32777"
expect_messages "$work/record-listed-QvStreamR5"
cmp -s "$work/reopen-QvStreamR5.png" "$work/listed-QvStreamR5.png" ||
  fail "View > Listing after the chart does not show the listing"
from_tools closed QvStreamR5 903 "$run" "32778,1,57602"
expect_messages "$work/record-closed-QvStreamR5"
read -r cw ch < <(identify -format '%w %h' "$work/closed-QvStreamR5.png")
shades=$(pixels "$work/closed-QvStreamR5.png" count 0 $((ch / 4)) $((cw - 1)) $((ch - 40)) coloured)
[ "$shades" -lt 50 ] || fail "the chart stays over the view after File > Close ($shades coloured pixels)"

# View > Export... writes the listing, tab-delimited when asked so, where it is chosen.
export QV_MESSAGE_SCRIPT="QvStreamR5=$(rel "$work/answers")"
from_tools export QvStreamR5 903 "$run" "32779" "$(rel "$work/FSMP001.QVX")"
expect_messages "$work/record-export-QvStreamR5" \
  "Do you want tab delimited text exported?\n\n(The default export format is space delimited)"
qvx="$work/FSMP001.QVX"
[ -s "$qvx" ] || fail "no listing file was written"
head -1 "$qvx" | grep -q '^Project  : SAMPLE' || fail "the listing file does not start with the project"
[ "$(grep -c "$(printf '\t')" "$qvx")" -eq $(( 2 * directions + 4 )) ] ||
  fail "the listing file has not one tab-delimited line per table line"

# Calculate, Create Output Data... and its OK, then View > Graphs... and its OK: the output
# grids are written beside the results, and the window shows the normalised wind speed at
# the first height for the first direction, as a surface chart banded by its value scale.
# The surface draws through OpenGL, on the X server this test runs on (tests/support/xvfb.sh);
# without one it is drawn as contours.
export QV_MESSAGE_SCRIPT="QvStreamR5=$(rel "$work/answers")"
[ -n "${DISPLAY:-}" ] && export QT_QPA_PLATFORM=xcb QT_XCB_GL_INTEGRATION=xcb_egl
from_tools graphs QvStreamR5 903 "$run" "32774,32781,1,32778,1"
export QT_QPA_PLATFORM=offscreen
if [ -n "${DISPLAY:-}" ]; then
  ! grep -q "No OpenGL" "$work/stderr-graphs" || fail "the chart found no OpenGL on the X server"
fi
rec="$work/record-graphs-QvStreamR5"
[ "$(wc -l < "$rec")" -eq 1 ] || fail "the output run asked more than the region question: $(cat "$rec")"
heights=$(sed -n 's/^NoOfHeights= *\([0-9]*\).*/\1/p' "$run" | head -1)
results="$work/Sample/ZedeRazo/Results/FSMP001"
levels() { python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(256); print(struct.unpack_from("<i",d,176)[0])' "$1"; }
for f in FDV FMV FDW FMW FDE FME; do
  [ -s "$results.$f" ] || fail "no FSMP001.$f in ZedeRazo/Results"
done
[ "$(levels "$results.FDV")" -eq $(( directions * heights )) ] || fail "the .FDV has not a level per direction and height"
for f in FMV FMW; do
  [ "$(levels "$results.$f")" -eq "$heights" ] || fail "the .$f has not a level per height"
done
[ "$(levels "$results.FME")" -eq 1 ] || fail "the .FME has not one level"
[ $(( $(levels "$results.FDW") % heights )) -eq 0 ] || fail "the .FDW has not a level per sector and height"
python3 "$e2e_dir/windflow/zederazo_chart.py" "$work/graphs-QvStreamR5.png" "$results.FTV" ||
  fail "the window does not show the chart of the run's normalised wind speed"

echo "Wind flow calculation end-to-end test passed"
