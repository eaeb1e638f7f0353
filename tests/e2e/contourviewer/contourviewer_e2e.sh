#!/usr/bin/env bash
# The contour viewer as a planner starts it: from the designer's Tools menu, on the sample
# project, it opens the site's contour file and draws every one of its lines where the
# site's grid crosses its level (the shapefile of the same contours says where), keeps
# them when the choice of another file's type is cancelled, and marks the contour that
# Step Through selects; Save As writes the file type chosen and Save saves the file Save As
# made; bad contour files are refused with one clear message each.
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

# File > Save As of the site's WAsP map with "AutoCad DXF data" chosen and a name typed
# without extension writes a DXF file of that name, as many lines as the sample's own DXF
# of the same contours (counted by OGR); the map stays open, unchanged.
map="$work/Sample/Contours/SampleHill.MAP"
cp "$map" "$work/map.kept"
from_tools saveas QvIsolineR5 911 "$map" "57604" "filter:2 $(rel "$work/Sample/Contours/frommap_d")"
expect_messages "$work/record-saveas-QvIsolineR5" \
  'Either height data or roughness data can be read and displayed.\nThe default is to read and display height data.\n\nIs this correct?  Answer NO to read and display roughness data.\n' \
  'The data format has been saved but it cannot be retained internally.\n\nThe original data file is still active.'
[ -f "$work/Sample/Contours/frommap_d.DXF" ] || fail "Save As did not write frommap_d.DXF"
[ ! -e "$work/Sample/Contours/frommap_d.MAP" ] || fail "Save As wrote the map's type, not the one chosen"
cmp -s "$map" "$work/map.kept" || fail "Save As changed the open map"
features() { ogrinfo -ro -al -so "$1" | sed -n 's/^Feature Count: //p'; }
[ "$(features "$work/Sample/Contours/frommap_d.DXF")" = "$(features "$work/Sample/Contours/SampleHill.DXF")" ] ||
  fail "the DXF written holds other lines than the sample's DXF"
# A shapefile saved as the own height file is that file from then on: File Information's
# new title, then File > Save, writes it there without the Save As dialog.
printf -- '-\n-\n5400 Saved again\n' > "$work/values"
QV_CONTROL_VALUES="QvIsolineR5=$(rel "$work/values")" \
  from_tools save QvIsolineR5 911 "$work/Sample/Contours/SampleHill.shp" "1 1 57604 32825 1 57603" \
  "filter:1 $(rel "$work/Sample/Contours/fromshp")"
expect_messages "$work/record-save-QvIsolineR5"
! grep -q "no answer left" "$work/stderr-save" || fail "File > Save after Save As asked for a file again"
grep -q "Saved again" "$work/Sample/Contours/fromshp.CTH" || fail "File > Save did not write fromshp.CTH"

expect_bad_files_refused QvIsolineR5 911 "$contours" "$work/Sample/Contours" CTH \
  "The contour file ended" "The contour file ended" "The contour file ended"
echo "contour viewer end-to-end test passed"
