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
expect_site_grid_drawn "$work/open-QvMeshR5.png"

expect_bad_files_refused QvMeshR5 910 "$grid" "$work/Sample" GTH \
  "The file is empty" "Could not read gridded data row" "The file is not a grid file"
echo "grid viewer end-to-end test passed"
