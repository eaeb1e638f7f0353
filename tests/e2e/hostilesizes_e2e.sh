#!/usr/bin/env bash
# Values that once sent a program round a loop for ever, or opened as a plausible lie, in
# each program that met them, opened from the designer's Tools menu as a planner opens
# them; every run has a time limit (a program that does not end fails this test, not the
# suite). The grid viewer opens a real grid with an infinite height and a block of heights
# that are no number, reads them as the grid's missing value and draws no terrain there;
# the same grid without a missing value is refused, naming the file. The 3D program refuses
# a run whose view direction is 1e308 at its line. The contour viewer says "No contours
# read" of a contour file whose first count is -1, and refuses one whose extent no map
# reaches. No file of the sample changes.
#   hostilesizes_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"
. "$(dirname "${BASH_SOURCE[0]}")/scene3d/scene3d_data.sh"
# Each program opens its file in a few seconds; one that loops is ended here.
e2e_run_limit=150
first_start
install_scene_data
sums() { (cd "$work/Sample" && find . -type f ! -name '*$' ! -path './Hostile/*' -exec md5sum {} + | sort); }
sums > "$work/sums-before"
hostile="$work/Sample/Hostile"
mkdir -p "$hostile"

# The record holds one message, which names the file and says each of the texts.
#   expect_one_message <record> <file> <text>...
expect_one_message() {
  local rec=$1 file=$2 text
  shift 2
  [ "$(wc -l < "$rec")" -eq 1 ] || fail "$(basename "$rec") holds not one message: $(cat "$rec")"
  grep -qF "$file" "$rec" || fail "$(basename "$rec") does not name $file: $(cat "$rec")"
  for text in "$@"; do
    grep -qF "$text" "$rec" || fail "$(basename "$rec") does not say: $text: $(cat "$rec")"
  done
}

# Pixels matching a spec in the map rectangle west..east, south..north of a saved window.
#   count_in <png> <west> <south> <east> <north> <spec>
count_in() {
  local x0 y0 x1 y1
  read -r x0 y1 < <(pixels "$1" map "$2" "$3")
  read -r x1 y0 < <(pixels "$1" map "$4" "$5")
  pixels "$1" count "$x0" "$y0" "$x1" "$y1" "$6"
}

# The grid viewer. The site grid as 4-byte reals: points 70 to 89 of rows 70 to 89 (east
# 412450 to 413400, north 5612450 to 5613400) no number, point 30 of row 30 infinite. The
# infinite height once set the viewer dividing its contour interval by ten for ever.
grid="$work/Sample/SampleHill.GTH"
python3 "$e2e_dir/realgrid.py" "$grid" "$hostile/Holes.GTH" --block 70 70 20 --inf 30 30 ||
  fail "could not write the grid with holes"
from_tools holes QvMeshR5 910 "$hostile/Holes.GTH" ""
expect_messages "$work/record-holes-QvDesignR5"
expect_messages "$work/record-holes-QvMeshR5"
shot="$work/holes-QvMeshR5.png"
grep -q '^map ' "$shot.txt" || fail "the grid viewer's map view was not placed"
# Inside the block no contour line runs (the lines stop at its edge, around it the site's
# lines are drawn as ever), and none runs from it to the map's edges.
[ "$(count_in "$shot" 412600 5612600 413250 5613250 dark)" = 0 ] ||
  fail "the grid viewer draws contour lines through the heights that are no number"
[ "$(count_in "$shot" 409500 5609500 412000 5612000 dark)" -gt 50 ] ||
  fail "the grid viewer draws no contour lines around the holes"
sample contourpoints "$work/Sample/Contours/SampleHill.shp" 47 20 | pixels "$shot" within 4 |
  awk '$1 < 412300 || $1 > 413550 || $2 < 5612300 || $2 > 5613550' > "$work/levels"
[ "$(wc -l < "$work/levels")" -ge 10 ] || fail "too few contour points lie in the view"
expect_near "$shot" 2 dark 1 "a contour line of the site" < "$work/levels"

# The same grid under a type code without a missing value: nothing to read the holes as.
python3 "$e2e_dir/realgrid.py" "$grid" "$hostile/NoMissing.GTH" --type NOI1 --block 70 70 20 ||
  fail "could not write the grid without a missing value"
from_tools nomissing QvMeshR5 910 "$hostile/NoMissing.GTH" ""
expect_messages "$work/record-nomissing-QvDesignR5"
expect_one_message "$work/record-nomissing-QvMeshR5" "$hostile/NoMissing.GTH" \
  "Gridded data holds a value that is not a number"

# The 3D program, on a copy of the sample's run looking at 1e308 degrees: its heading was
# brought into the turn by steps of 360 degrees, none of which changed it.
folder="$work/Sample/Quorvane3D"
run="$folder/Hostile.qv3"
sed -E 's/^(Direction= *)[^ \r]+/\11e308/' "$folder/3SMP001.qv3" > "$run"
line=$(grep -m1 '^Direction=' "$run" | tr -d '\r')
[ "$line" != "$(grep -m1 '^Direction=' "$folder/3SMP001.qv3" | tr -d '\r')" ] ||
  fail "the run's direction was not changed"
designer_layout="$work/Sample/Layout1.QVL"
from_tools direction QvSceneR5 918 "$run" ""
expect_messages "$work/record-direction-QvDesignR5"
expect_one_message "$work/record-direction-QvSceneR5" "$run" \
  "This is not a Quorvane 3D file or it has been corrupted." "$line"
[ "$(pixels "$work/direction-QvSceneR5.png" count 30 80 570 520 coloured)" = 0 ] ||
  fail "the 3D program shows a scene of the run it refused"
rm -f "$run"
unset designer_layout

# The contour viewer. The sample's contour file with its first record's count -1: once
# read in the older form that "-1" marks, every later line a point of one diagonal line.
contours="$work/Sample/Contours"
sed '8s/^ *[0-9]*/        -1/' "$contours/SampleHill.CTH" > "$contours/First.CTH"
from_tools first QvIsolineR5 911 "$contours/First.CTH" ""
expect_messages "$work/record-first-QvDesignR5"
expect_messages "$work/record-first-QvIsolineR5" "No contours read\n\n$contours/First.CTH"
[ "$(pixels "$work/first-QvIsolineR5.png" count 30 80 570 560 dark)" = 0 ] ||
  fail "the contour viewer draws something of a file without contours"
# Its east edge at 1e308, once clamped to 2147483647 (29 million east as the view shows it).
sed -E '5s/^( *[0-9]+ +[0-9]+ +)[0-9]+/\11e308/' "$contours/SampleHill.CTH" > "$contours/Far.CTH"
[ "$(sed -n 5p "$contours/Far.CTH" | awk '{ print $3 }')" = 1e308 ] || fail "Far.CTH has its east edge"
from_tools far QvIsolineR5 911 "$contours/Far.CTH" ""
expect_messages "$work/record-far-QvDesignR5"
expect_one_message "$work/record-far-QvIsolineR5" "$contours/Far.CTH" \
  "holds a number no contour can have"
[ "$(pixels "$work/far-QvIsolineR5.png" count 30 80 570 560 dark)" = 0 ] ||
  fail "the contour viewer draws something of the file it refused"
rm -f "$contours/First.CTH" "$contours/Far.CTH"
rm -r "$hostile"

# Files a program makes on its first start in the project are no change to the sample's.
sums | awk 'NR == FNR { before[$2] = 1; next } $2 in before' "$work/sums-before" - > "$work/sums-after"
cmp -s "$work/sums-before" "$work/sums-after" ||
  fail "files of the sample changed: $(diff "$work/sums-before" "$work/sums-after")"
echo "hostile sizes end-to-end test passed"
