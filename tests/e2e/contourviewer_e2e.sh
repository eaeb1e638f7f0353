#!/usr/bin/env bash
# The contour viewer as a planner starts it: from the designer's Tools menu, on the sample
# project, it opens the site's contour file and draws its lines where the site's grid
# crosses each level it draws (the shapefile of the same contours says where), and keeps
# them when the choice of another file's type is cancelled; bad contour files are refused
# with one clear message each.
#   contourviewer_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"
contours="$work/Sample/Contours/SampleHill.CTH"
first_start

# Tools > View Contour Data..., File > Open of the site's contour file; then File > Open
# of a file of an unknown extension, whose "File Type" dialog is cancelled: the site's
# contour file stays open and drawn.
cp "$contours" "$work/Sample/Contours/hills.dat"
from_tools open QvIsolineR5 911 "$contours" "57601 2" "$(rel "$work/Sample/Contours/hills.dat")"
expect_messages "$work/record-open-QvDesignR5"
expect_messages "$work/record-open-QvIsolineR5"
shot="$work/open-QvIsolineR5.png"
grep -q '^map ' "$shot.txt" || fail "the contour viewer's map view was not placed"
sample contourpoints "$work/Sample/Contours/SampleHill.shp" 47 20 | pixels "$shot" within 4 \
  > "$work/levels"
[ "$(wc -l < "$work/levels")" -ge 10 ] || fail "too few contour points lie in the view"
expect_near "$shot" 2 dark 1 "a contour line" < "$work/levels"

expect_bad_files_refused QvIsolineR5 911 "$contours" "$work/Sample/Contours" CTH \
  "The contour file ended" "The contour file ended" "The contour file ended"
echo "contour viewer end-to-end test passed"
