#!/usr/bin/env bash
# The photomontage frame's display as a planner meets it, from the designer's Tools menu
# on the sample's run: the display a run is saved with comes back when it opens again,
# over whatever the last start left; Options > Open Map Region draws the terrain from
# the height grid chosen; View > Toolbar and View > Status Bar give their rows to the
# view; between runs a viewpoint is added to the viewpoints file and deleted from it.
# Neither program says anything.
#   photomontage_frame_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
run="$work/Sample/Photomontage/SMP01.QVV"
first_start
quiet() {
  expect_messages "$work/record-$1-QvDesignR5"
  expect_messages "$work/record-$1-QvMontageR5"
}
# Dark pixels of the lower slopes, where only the wire frame is black.
mesh() { pixels "$work/$1-QvMontageR5.png" count 2 300 580 350 dark; }

# The full wire frame chosen at start: the reference picture.
printf '3958 1\n' > "$work/full-values"
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/full-values")" from_tools full QvMontageR5 913 "$run" "1"
quiet full
full=$(mesh full)
[ "$full" -gt 300 ] || fail "the full wire frame does not draw the lower slopes ($full dark pixels)"

# Started with the full wire frame, View > Wire Frame takes it off, File > Save, and
# View > Wire Frame puts it back: the run's own profile in the project's local profile
# file keeps the display as saved, without the wire frame, while the program's settings
# keep the last one, with it.
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/full-values")" \
  from_tools kept QvMontageR5 913 "$run" "1 32781 57603 32781"
quiet kept
profiles="$work/Sample/Photomontage/Profiles/LocalProfiles.prf"
[ -f "$profiles" ] || fail "no local profile file in the project"
[ "$(sample value "$profiles" PROFILE Description)" = SMP01.QVV ] ||
  fail "the local profile file keeps no profile of the run: $(sample value "$profiles" PROFILE Description)"
[ "$(sample value "$profiles" WIREFRAME WireFrame)" = 0 ] ||
  fail "the run's profile does not keep the display it was saved with"
[ "$(mesh kept)" -gt 300 ] || fail "View > Wire Frame did not put the wire frame back"

# The next start, its wire-frame question cancelled: the run opens as it was saved.
printf '3959 1\n' > "$work/cancel-values"
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/cancel-values")" from_tools back QvMontageR5 913 "$run" "2"
quiet back
[ "$(mesh back)" -eq 0 ] || fail "the run did not open with the display it was saved with"
/usr/bin/python3 "$e2e_dir/photomontage/photomontage_frame.py" "$work/back-QvMontageR5.png" \
  "$work/Sample/Photomontage/Photos/SMP01.jpg" "$work/Sample" ||
  fail "the run opened again does not show the photograph with its turbines"

# Options > Open Map Region with the site's own height grid in place of the project's
# terrain: the wire frame is drawn again from it, the same hill, apart only on the far
# slopes at the view's right edge, where the two grids' edges lie apart.
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/full-values")" \
  from_tools region QvMontageR5 913 "$run" "1 32790" "$(rel "$work/Sample/SMPSIT.GTH")"
quiet region
/usr/bin/python3 - "$work/full-QvMontageR5.png" "$work/region-QvMontageR5.png" <<'PY' ||
import sys
import numpy as np
from osgeo import gdal
full, region = (gdal.Open(p).ReadAsArray()[:3].astype(int) for p in sys.argv[1:3])
ys, xs = np.nonzero(np.abs(full - region).max(axis=0) > 30)
print(f"{len(xs)} pixels differ, columns {xs.min() if len(xs) else '-'} to {xs.max() if len(xs) else '-'}")
# The view's right part of the ground only; the mesh elsewhere as before.
sys.exit(0 if 10 <= len(xs) <= 3000 and xs.min() > 450 and ys.min() > 200 and ys.max() < 367 else 1)
PY
  fail "Options > Open Map Region did not draw the terrain from the chosen grid"

# View > Toolbar and View > Status Bar: both bars go and the view takes their rows, its
# top where the toolbar was and its foot lower by the status bar's height.
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/full-values")" from_tools bars QvMontageR5 913 "$run" "1 59392 59393"
quiet bars
/usr/bin/python3 - "$work/full-QvMontageR5.png" "$work/bars-QvMontageR5.png" <<'PY' ||
import sys
import numpy as np
from osgeo import gdal
def view_rows(path):
    a = gdal.Open(path).ReadAsArray()[:3].astype(int)
    col = a[:, :, 10]
    # The window's grey is even across the channels; the photograph is not.
    rows = np.nonzero((np.abs(col[0] - col[1]) >= 10) | (np.abs(col[1] - col[2]) >= 10))[0]
    return rows.min(), rows.max()
(top, foot), (bars_top, bars_foot) = view_rows(sys.argv[1]), view_rows(sys.argv[2])
print(f"view rows {top}..{foot} with the bars, {bars_top}..{bars_foot} without")
sys.exit(0 if top - bars_top >= 25 and bars_foot - foot >= 15 else 1)
PY
  fail "View > Toolbar and View > Status Bar did not give the view their rows"

# Between runs, on the sample's viewpoints file: Add a new viewpoint and Save Viewpoints
# File write a second viewpoint where the first stands, numbered 2 and without a name,
# which the pane shows; Delete active viewpoint at the next start takes the first away,
# the second staying alone.
vpt="$work/Sample/Photomontage/SMP01.VPT"
cp "$vpt" "$work/sample.VPT"
from_tools between QvMontageR5 913 "" "1"
quiet between
from_tools added QvMontageR5 913 "" "1 32786 32846"
quiet added
cp "$vpt" "$work/added.VPT"
from_tools deleted QvMontageR5 913 "" "1 32787 32846"
quiet deleted
/usr/bin/python3 - "$work/sample.VPT" "$work/added.VPT" "$vpt" \
  "$work/between-QvMontageR5.png" "$work/added-QvMontageR5.png" "$work/deleted-QvMontageR5.png" <<'PY' ||
import sys
import numpy as np
from osgeo import gdal
def viewpoints(path):
    found, current = [], None
    for line in open(path, "rb").read().decode("cp1252").splitlines():
        if line.startswith("[VIEWPOINT]"):
            current = {}
        elif line.startswith("[ENDVIEWPOINT]"):
            found.append(current)
            current = None
        elif current is not None and "=" in line:
            key, value = line.split("=", 1)
            current[key.strip()] = value.strip()
    return found
sample, added, deleted = (viewpoints(p) for p in sys.argv[1:4])
geometry = [k for k in sample[0] if k not in ("Ident", "ViewID", "Title")]
ok = len(sample) == 1 and len(added) == 2 and added[0] == sample[0]
ok = ok and added[1]["Ident"] == "2" and added[1]["ViewID"] == "" and added[1]["Title"] == ""
ok = ok and all(added[1][k] == sample[0][k] for k in geometry)
ok = ok and deleted == [added[1]]
print(f"viewpoints: sample {len(sample)}, added {[v['Ident'] for v in added]}, deleted {[v['Ident'] for v in deleted]}")
between, after_add, after_delete = (gdal.Open(p).ReadAsArray()[:3].astype(int) for p in sys.argv[4:7])
def differ(a, b, rows, cols):
    return int((np.abs(a[:, rows, cols] - b[:, rows, cols]).max(axis=0) > 40).sum())
ident, position = (slice(386, 406), slice(80, 160)), (slice(448, 498), slice(80, 160))
view = (slice(60, 330), slice(0, 600))
# The pane's identifier field shows 2 in place of Lane, the position fields and the wire
# frame stay as they were (the direction taken again from the target, not its two
# decimals in the file, may move a line end by a pixel).
for name, shot in (("added", after_add), ("deleted", after_delete)):
    print(f"{name}: identifier {differ(between, shot, *ident)}, position {differ(between, shot, *position)},"
          f" view {differ(between, shot, *view)} pixels differ")
    ok = ok and differ(between, shot, *ident) > 20 and differ(between, shot, *position) == 0
    ok = ok and differ(between, shot, *view) < 10
sys.exit(0 if ok else 1)
PY
  fail "Add a new viewpoint and Delete active viewpoint did not write and show the viewpoints they should"

echo "Photomontage frame end-to-end test passed"
