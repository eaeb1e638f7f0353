#!/usr/bin/env bash
# The grid viewer as a planner starts it: from the designer's Tools menu, on the sample
# project, it opens the site's height grid and draws it, its contours lying where the
# site's contour lines (made from the same grid) run; bad grid files are refused with one
# clear message each.
#   gridviewer_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"
grid="$work/Sample/SampleHill.GTH"
first_start

# Tools > View Grid Data..., File > Open of the site grid.
from_tools open QvMeshR5 910 "$grid" ""
expect_messages "$work/record-open-QvDesignR5"
expect_messages "$work/record-open-QvMeshR5"
shot="$work/open-QvMeshR5.png"
grep -q '^map ' "$shot.txt" || fail "the grid viewer's map view was not placed"
read -r vx vy vw vh < <(sed -n 's/^view //p' "$shot.txt")
[ -n "${vw:-}" ] || fail "the saved window has no map view"
# The grid is drawn: its heights shade the view in many colours ...
shades=$(pixels "$shot" distinct "$vx" "$vy" $((vx + vw - 1)) $((vy + vh - 1)) coloured)
[ "$shades" -ge 8 ] || fail "the grid shows in $shades colours only"
# ... and a contour line passes near the points where the grid crosses a level.
sample contourpoints "$work/Sample/Contours/SampleHill.shp" 47 20 | pixels "$shot" within 4 \
  > "$work/levels"
[ "$(wc -l < "$work/levels")" -ge 10 ] || fail "too few contour points lie in the view"
expect_near "$shot" 2 dark 1 "a contour line" < "$work/levels"

expect_bad_files_refused QvMeshR5 910 "$grid" "$work/Sample" GTH \
  "The file is empty" "Could not read gridded data row" "The file is not a grid file"
echo "grid viewer end-to-end test passed"
