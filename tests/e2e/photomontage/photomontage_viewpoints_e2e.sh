#!/usr/bin/env bash
# The viewpoint list as a planner opens it: the photomontage program started from the
# designer's Tools menu on the sample project (its viewpoints file the sample's only one),
# View > Viewpoint Data with the visibility columns switched on lists the sample viewpoint
# seeing all six rotors above the skyline and its nearest turbine; Export writes the
# listing file, whose values are those of the sample's viewpoint file and layout.
#   photomontage_viewpoints_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
first_start
vpt="$work/Sample/Photomontage/SMP01.VPT"
run="$work/Sample/Photomontage/SMP01.QVV"
layout="$work/Sample/$(sample value "$work/Sample/Photomontage/SMP01.QVV" GENERAL LayoutFile)"

# View > Viewpoint Data, then "Visibility & distance": the list stays open, and is saved.
from_tools list QvMontageR5 913 "$run" "1 32806 3605"
expect_messages "$work/record-list-QvDesignR5"
expect_messages "$work/record-list-QvMontageR5"
notes="$work/list-QvMontageR5.png.txt"
grep -q '^dialog 1 [0-9]* [0-9]* Viewpoints$' "$notes" || fail "the viewpoint list was not shown: $(cat "$notes")"
[ -f "$work/list-QvMontageR5.dialog1.png" ] || fail "no picture of the viewpoint list"

# Export, space delimited, up to three parameters a line, to the chosen file.
printf 'No\nNo\nNo\n' > "$work/answers"
export QV_MESSAGE_SCRIPT="QvMontageR5=$(rel "$work/answers")"
from_tools export QvMontageR5 913 "$run" "1 32806 3605 3606 2" "$(rel "$work/SMP01.WVX")"
unset QV_MESSAGE_SCRIPT
expect_messages "$work/record-export-QvDesignR5"
expect_messages "$work/record-export-QvMontageR5" \
  "Do you want tab delimited text exported?\n\n(The default export format is space delimited)" \
  "Do you want a summary listing (like the dialog)?" \
  "Do you want one parameter per line?\n\n(The default export format is up to 3 parameters per line)"
[ -s "$work/SMP01.WVX" ] || fail "no listing file was written"
/usr/bin/python3 "$e2e_dir/photomontage/photomontage_viewpoints.py" "$work/SMP01.WVX" "$vpt" "$layout" ||
  fail "the listing file does not hold the sample viewpoint's values"

# Edit > Copy Wind Farms on the open run: the run is the source, its wind farms listed.
from_tools copy QvMontageR5 913 "$run" "1 32955"
expect_messages "$work/record-copy-QvMontageR5"
notes="$work/copy-QvMontageR5.png.txt"
grep -q '^dialog 1 [0-9]* [0-9]* Copy Wind Farms$' "$notes" || fail "the copy dialog was not shown: $(cat "$notes")"
grep -q '^control 1 6770 .*/Photomontage/SMP01.QVV$' "$notes" || fail "the copy dialog's source is not the open run"

# Between runs, File > Append Viewpoints File asks for the kind of source.
from_tools append QvMontageR5 913 "" "1 32871"
expect_messages "$work/record-append-QvMontageR5"
grep -q '^dialog 1 [0-9]* [0-9]* Append Viewpoints$' "$work/append-QvMontageR5.png.txt" ||
  fail "the append dialog was not shown"

# File > New Viewpoints File, not from a group of run files, the next name generated: the
# new file holds one default viewpoint 100 m from the map's south-west corner, and is the
# one the program now works on (its viewpoint in the pane, Save writing it).
printf 'No\n' > "$work/new-answers"
QV_MESSAGE_SCRIPT="QvMontageR5=$(rel "$work/new-answers")" from_tools new QvMontageR5 913 "" "1 32844 5105 1"
expect_messages "$work/record-new-QvMontageR5" \
  "Do you want to create a viewpoint file from a group of Photomontage files."
new="$work/Sample/Photomontage/VSMP001.VPT"
[ -f "$new" ] || fail "File > New Viewpoints File wrote no VSMP001.VPT: $(ls "$work/Sample/Photomontage")"
head -1 "$new" | grep -q '^\[QVWIREDATA\]' || fail "the new viewpoints file is not a viewpoints file"
read -r west south _ <<< "$(sample value "$work/Sample/Sample.QVP" MAPREGION Origin)"
[ "$(sample value "$new" VIEWPOINT ViewEasting)" = "$((west + 100))" ] &&
  [ "$(sample value "$new" VIEWPOINT ViewNorthing)" = "$((south + 100))" ] ||
  fail "the new file's viewpoint is not 100 m from the map's south-west corner"
/usr/bin/python3 - "$work/new-QvMontageR5.png" "$work/list-QvMontageR5.png" <<'PY' ||
import sys
import numpy as np
from osgeo import gdal
new, old = (gdal.Open(p).ReadAsArray()[:3].astype(int) for p in sys.argv[1:])
# The pane below the view shows another viewpoint than the sample's: its fields differ.
pane = (slice(None), slice(380, 500), slice(0, 600))
changed = int((np.abs(new[pane] - old[pane]).max(axis=0) > 40).sum())
print(f"{changed} pane pixels differ from the sample viewpoint's")
sys.exit(0 if changed > 200 else 1)
PY
  fail "the pane does not show the new file's viewpoint"

echo "Photomontage viewpoint list end-to-end test passed"
