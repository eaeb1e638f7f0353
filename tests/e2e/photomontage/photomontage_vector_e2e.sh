#!/usr/bin/env bash
# The photomontage's vector plots of the sample run, in one start with the full wire frame:
# File > Export Bitmap (outlined turbines), then File > Page Setup with Fit to page (and the
# printer set-up after it, as it was) and File > Export Vector File as SVG and as HP-GL, then
# the page set-up at 12 % and at 100 % with an SVG each. The plots lie on their pages at the page set-up's scale and show what
# the bitmap shows (tests/e2e/photomontage/photomontage_vector.py).
#   photomontage_vector_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
first_start
run="$work/Sample/Photomontage/SMP01.QVV"
module="$work/Sample/Photomontage"
printf 'No\n' > "$work/answers"
printf '%s\n' '3958 1' - '3980 picture.png' '3989 1' - '4074 1' - - '3940 fit.svg' - '3940 fit.plt' \
  - '4075 1' '4076 12' - - '3940 twelve.svg' - '4075 1' '4076 100' - - '3940 hundred.svg' > "$work/values"
QV_MESSAGE_SCRIPT="QvMontageR5=$(rel "$work/answers")" QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/values")" \
  from_tools plots QvMontageR5 913 "$run" "1 32775 1 57605 1 1 32851 1 32850 1 57605 1 1 32851 1 57605 1 1 32851 1"
expect_messages "$work/record-plots-QvMontageR5"
for f in "$work/Sample/picture.png" "$module/fit.svg" "$module/fit.plt" "$module/twelve.svg" "$module/hundred.svg"; do
  [ -f "$f" ] || fail "no $(basename "$f") written"
done
grep -q '^IN;' "$module/fit.plt" || fail "the HP-GL plot is not a plain plotter file"
/usr/bin/python3 "$e2e_dir/photomontage/photomontage_vector.py" "$work/Sample/picture.png" "$module/fit.svg" \
  "$module/twelve.svg" "$module/hundred.svg" "$module/fit.plt" "$run" "$work" ||
  fail "the vector plots are not the bitmap's picture on their pages"
echo "Photomontage vector plot end-to-end test passed"
