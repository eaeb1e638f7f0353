#!/usr/bin/env bash
# The grid viewer as a planner starts it: from the designer's Tools menu, on the sample
# project, it opens the site's height grid and draws it, its contours lying where the
# site's contour lines (made from the same grid) run; the contour export's output file
# field looks read-only; bad grid files are refused with one clear message each.
#   gridviewer_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
grid="$work/Sample/SampleHill.GTH"
first_start

# Tools > View Grid Data..., File > Open of the site grid, then three File > Save As with
# the file type left at XYZ: the typed extension gives way to the type's, and a file of
# the name so made is written over only when the user says so. Typed "keep.grd" names the
# existing keep.XYZ, which the answer No keeps; "replace.grd" names replace.XYZ, which Yes
# replaces; "same.XYZ" the dialog itself asked about, so it is written without a second
# question.
for f in keep replace same; do printf 'not a grid export\r\n' > "$work/$f.XYZ"; done
cp "$work/script" "$work/script.kept"
printf 'No\nYes\nOK\nOK\n' > "$work/script"
from_tools open QvMeshR5 910 "$grid" "57604 57604 57604" \
  "$(printf '%s\n' "$(rel "$work/keep.grd")" "$(rel "$work/replace.grd")" "$(rel "$work/same.XYZ")")"
mv "$work/script.kept" "$work/script"
expect_messages "$work/record-open-QvDesignR5"
saved='The data format has been saved but it cannot be retained internally.\n\nThe original data file is still active.'
expect_messages "$work/record-open-QvMeshR5" \
  'keep.XYZ already exists.\nDo you want to replace it?' \
  'replace.XYZ already exists.\nDo you want to replace it?' "$saved" "$saved"
grep -q '^not a grid export' "$work/keep.XYZ" || fail "Save As wrote over keep.XYZ after the answer No"
for f in replace same; do
  [ "$(head -1 "$work/$f.XYZ" | awk '{ print NF }')" = 3 ] || fail "Save As did not write $f.XYZ"
done
[ ! -e "$work/keep.grd" ] && [ ! -e "$work/replace.grd" ] || fail "Save As wrote the typed name"
expect_site_grid_drawn "$work/open-QvMeshR5.png"

# File > Export Contour File..., left open: its "Output file" field (3010), which only
# Browse fills, shows the dialog's face behind it, as a field that takes no typing does,
# where the "File title" field (3015) shows the field colour.
from_tools export QvMeshR5 910 "$grid" "32822"
expect_messages "$work/record-export-QvMeshR5"
dialog="$work/export-QvMeshR5.dialog1.png"
[ -f "$dialog" ] || fail "the contour export dialog was not saved"
inside() {  # a pixel inside a control's field, right of any text: "x y"
  awk -v id="$1" '$1 == "place" && $3 == id { print $4 + $6 - 6, $5 + int($7 / 2) }' \
    "$work/export-QvMeshR5.png.txt"
}
read -r fx fy < <(inside 3010)
read -r tx ty < <(inside 3015)
[ -n "${fx:-}" ] && [ -n "${tx:-}" ] || fail "the export dialog's fields were not placed"
face=$(pixels "$dialog" at 2 2)
[ "$(pixels "$dialog" at "$fx" "$fy")" = "$face" ] ||
  fail "the read-only output file field does not show the dialog's face ($face)"
[ "$(pixels "$dialog" at "$tx" "$ty")" != "$face" ] || fail "the editable title field shows the dialog's face"

expect_bad_files_refused QvMeshR5 910 "$grid" "$work/Sample" GTH \
  "The file is empty" "Could not read gridded data row" "The file is not a grid file"
echo "grid viewer end-to-end test passed"
