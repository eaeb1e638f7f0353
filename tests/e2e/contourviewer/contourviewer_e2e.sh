#!/usr/bin/env bash
# The contour viewer as a planner starts it: from the designer's Tools menu, on the sample
# project, it opens the site's contour file and draws every one of its lines where the
# site's grid crosses its level (the shapefile of the same contours says where), keeps
# them when the choice of another file's type is cancelled, and marks the contour that
# Step Through selects; bad contour files are refused with one clear message each.
#   contourviewer_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
contours="$work/Sample/Contours/SampleHill.CTH"
first_start

# Tools > View Contour Data..., File > Open of the site's contour file; then File > Open
# of a file of an unknown extension, whose "File Type" dialog is cancelled: the site's
# contour file stays open and drawn; then Options > Step Through Contours.
cp "$contours" "$work/Sample/Contours/hills.dat"
from_tools open QvIsolineR5 911 "$contours" "57601 2 32773" "$(rel "$work/Sample/Contours/hills.dat")"
expect_messages "$work/record-open-QvDesignR5"
expect_messages "$work/record-open-QvIsolineR5"
shot="$work/open-QvIsolineR5.png"
grep -q '^map ' "$shot.txt" || fail "the contour viewer's map view was not placed"
# Every 10 m contour of the file is drawn, not only those of the interval the settings
# choose for its range (20 m), inside the file's extent (its fifth line) and more than
# 40 m (some 3 pixels) off the kilometre grid lines drawn over them.
read -r west south east north < <(sed -n 5p "$contours" | tr -d '\r')
sample contourpoints "$work/Sample/Contours/SampleHill.shp" 47 10 |
  awk -v w="$west" -v s="$south" -v e="$east" -v n="$north" '
    function off(v) { v %= 1000; return v > 40 && v < 960 }
    $1 > w && $1 < e && $2 > s && $2 < n && off($1) && off($2)' |
  pixels "$shot" within 4 > "$work/levels"
[ "$(wc -l < "$work/levels")" -ge 10 ] || fail "too few contour points lie in the view"
expect_near "$shot" 2 dark 1 "a contour line" < "$work/levels"
# Stepping starts at the file's first contour (10 m): it carries a square on each point,
# some 85 dark pixels within 5 of a point where a line alone has about 20.
awk 'NR == 8 { n = $1 } NR > 8 && NR <= 8 + n { print $1, $2 }' "$contours" | tr -d '\r' |
  pixels "$shot" within 6 > "$work/first"
[ "$(wc -l < "$work/first")" -ge 10 ] || fail "too few points of the first contour lie in the view"
expect_near "$shot" 5 dark 50 "the stepped contour's marks" < "$work/first"

expect_bad_files_refused QvIsolineR5 911 "$contours" "$work/Sample/Contours" CTH \
  "The contour file ended" "The contour file ended" "The contour file ended"
echo "contour viewer end-to-end test passed"
