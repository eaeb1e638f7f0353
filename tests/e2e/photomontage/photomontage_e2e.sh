#!/usr/bin/env bash
# The photomontage program as a planner starts it: alone it is refused; from the designer's
# Tools menu on the sample project, with the sample's photomontage run opened through
# File > Open, it says nothing and shows the run's photograph with the layout's six
# turbines drawn where the viewpoint puts them, above the viewpoint pane; File > Print puts
# the photograph with the page set-up's header and footer on one page, the same page when
# the view is zoomed; View > Photomontage Data shows the run's values and exports them as a
# ".RUV" listing; File > Export Image writes the photomontage picture and File > Export
# Vector File an SVG plot; Save As with rendered turbines shows their outlines again; a
# locator put into the run is drawn where its position puts it;
# a first start in a project makes and names its five folders once.
#   photomontage_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
montage="$(dirname "$designer")/QvMontageR5"
expect_refused_alone "$(rel "$montage")" -qx 'Project must be opened first\\n'
first_start
run="$work/Sample/Photomontage/SMP01.QVV"

# Tools > Photomontage... on the sample's only viewpoints file: the start-up wire-frame
# dialog comes up (the module folder holds SMP01.VPT) and is answered "No wire frame"; then
# the run opened through File > Open.
printf '3957 1\n' > "$work/wire-values"
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/wire-values")" from_tools open QvMontageR5 913 "$run" "1"
expect_messages "$work/record-open-QvDesignR5"
# The sample has its photomontage folder: the missing four are made without a word.
expect_messages "$work/record-open-QvMontageR5"
for f in Photomontage Photomontage/Dump Photomontage/Turbines Photomontage/Animations \
         Photomontage/Profiles; do
  [ -d "$work/Sample/$f" ] || fail "no $f folder in the project"
done

# With the designer's layout open the run's viewpoint, target and layout are sent to it
# as the run opens: neither program has anything to say about the exchange.
designer_layout="$work/Sample/Layout1.QVL" from_tools linked QvMontageR5 913 "$run" "1"
expect_messages "$work/record-linked-QvDesignR5"
expect_messages "$work/record-linked-QvMontageR5"

# GDAL's Python (the interpreter on PATH may lack it) reads the photograph and the window.
/usr/bin/python3 "$e2e_dir/photomontage/photomontage_frame.py" "$work/open-QvMontageR5.png" \
  "$work/Sample/Photomontage/Photos/SMP01.jpg" "$work/Sample" ||
  fail "the photomontage window does not show the photograph with its turbines"

# View > Rendered Turbines, then File > Save As (the standard dialog: No to a new run) to
# COPY.QVV: the run opened anew cannot keep its rendering ("Switching off rendering"), and
# the turbines' outlines come back in its place; the window is the opened run's but for
# the viewpoint's new name in the form.
cp "$work/script" "$work/script.kept"
printf 'No\nOK\nOK\n' > "$work/script"
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/wire-values")" \
  from_tools saveas QvMontageR5 913 "$run" "1 32782 57604" "$(rel "$work/Sample/Photomontage/COPY.QVV")"
mv "$work/script.kept" "$work/script"
expect_messages "$work/record-saveas-QvMontageR5" \
  'Do you wish to create a photomontage Release 5 run file?\n\nIf you answer No the standard File Save As dialog will start.' \
  'Switching off rendering'
[ -f "$work/Sample/Photomontage/COPY.QVV" ] || fail "Save As wrote no COPY.QVV"
python3 - "$work/open-QvMontageR5.png" "$work/saveas-QvMontageR5.png" <<'PY' ||
import sys
import pixels
a, b = pixels.Picture(sys.argv[1]), pixels.Picture(sys.argv[2])
a.at(0, 0), b.at(0, 0)
if (a.width, a.height) != (b.width, b.height):
    sys.exit("the windows differ in size")
xs, ys = [], []
for y in range(a.height):
    for x in range(a.width):
        if a.at(x, y) != b.at(x, y):
            xs.append(x), ys.append(y)
# Only the viewpoint's name differs: one field's text.
if xs and (max(xs) - min(xs) > 120 or max(ys) - min(ys) > 30):
    sys.exit("they differ from (%d, %d) to (%d, %d)" % (min(xs), min(ys), max(xs), max(ys)))
PY
  fail "after Save As the window does not show the turbines as the opened run does"

# View > Zoom Cursor and a click on the turbine nearest the middle, a little under the
# skyline: the view shows the photograph at twice the scale with the clicked point in the
# middle of its client area, the skyline and the turbines where the zoom puts them.
read -r zx zy <<< "$(/usr/bin/python3 "$e2e_dir/photomontage/photomontage_zoom.py" click "$work/open-QvMontageR5.png" \
  "$work/Sample/Photomontage/Photos/SMP01.jpg" "$work/Sample")" || fail "no point to zoom at"
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/wire-values")" \
  from_tools zoom QvMontageR5 913 "$run" "1 32808 drag:$zx:$zy:$zx:$zy"
expect_messages "$work/record-zoom-QvMontageR5"
/usr/bin/python3 "$e2e_dir/photomontage/photomontage_zoom.py" check "$work/zoom-QvMontageR5.png" \
  "$work/open-QvMontageR5.png" "$work/Sample/Photomontage/Photos/SMP01.jpg" "$work/Sample" "$zx" "$zy" ||
  fail "the zoomed view does not show the photograph around the clicked point"

# A locator put into the run (then the run put back): the window shows its cross (red, the
# current locator's colour) on the ground in the column its bearing gives, below the
# skyline, with its marker line and label above it, and nothing else changed from the
# window without it.
cp "$run" "$work/SMP01.QVV.saved"
/usr/bin/python3 "$e2e_dir/photomontage/photomontage_locator.py" add "$run" || fail "no locator put into the run"
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/wire-values")" from_tools locator QvMontageR5 913 "$run" "1"
expect_messages "$work/record-locator-QvMontageR5"
cp "$work/SMP01.QVV.saved" "$run"
/usr/bin/python3 "$e2e_dir/photomontage/photomontage_locator.py" check "$work/locator-QvMontageR5.png" \
  "$work/open-QvMontageR5.png" "$work/Sample/Photomontage/Photos/SMP01.jpg" "$work/Sample" ||
  fail "the run's locator is not drawn where its position puts it"

# View > Wire Frame > Wire Frame switches the terrain's wireframe off: started with the full
# wire frame, the same photograph and turbines, and the black mesh over the ground gone.
printf '3958 1\n' > "$work/full-values"
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/full-values")" from_tools full QvMontageR5 913 "$run" "1"
expect_messages "$work/record-full-QvMontageR5"
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/full-values")" from_tools wire QvMontageR5 913 "$run" "1 32781"
expect_messages "$work/record-wire-QvMontageR5"
/usr/bin/python3 "$e2e_dir/photomontage/photomontage_frame.py" "$work/wire-QvMontageR5.png" \
  "$work/Sample/Photomontage/Photos/SMP01.jpg" "$work/Sample" ||
  fail "the window without the wireframe does not show the photograph with its turbines"
/usr/bin/python3 - "$work/full-QvMontageR5.png" "$work/wire-QvMontageR5.png" <<'PY' ||
import sys
from osgeo import gdal
def mesh(path):
    a = gdal.Open(path).ReadAsArray()[:3].astype(int)
    # The ground's lower half of the view, where only the mesh is black.
    part = a[:, 290:365, 5:570]
    return int(((part[0] < 40) & (part[1] < 40) & (part[2] < 40)).sum())
shown, hidden = mesh(sys.argv[1]), mesh(sys.argv[2])
print(f"mesh pixels {shown} with the wireframe, {hidden} without")
sys.exit(0 if shown > 2000 and hidden * 20 < shown else 1)
PY
  fail "View > Wire Frame did not take the wireframe off the photograph"

# Started with the full wire frame, View > Wire Frame > None takes the mesh off and
# View > Label the run's title off the label box at the view's top right, which closes up
# over the legend's line; the photograph and turbines stay.
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/full-values")" from_tools none QvMontageR5 913 "$run" "1 32855 32856"
expect_messages "$work/record-none-QvMontageR5"
/usr/bin/python3 "$e2e_dir/photomontage/photomontage_frame.py" "$work/none-QvMontageR5.png" \
  "$work/Sample/Photomontage/Photos/SMP01.jpg" "$work/Sample" ||
  fail "the window with no wire frame does not show the photograph with its turbines"
/usr/bin/python3 - "$work/full-QvMontageR5.png" "$work/none-QvMontageR5.png" <<'PY' ||
import sys
from osgeo import gdal
def counts(path):
    a = gdal.Open(path).ReadAsArray()[:3].astype(int)
    dark = lambda p: int(((p[0] < 40) & (p[1] < 40) & (p[2] < 40)).sum())
    return dark(a[:, 290:365, 5:570]), dark(a[:, 80:92, 380:580])
(mesh_on, label_on), (mesh_off, label_off) = counts(sys.argv[1]), counts(sys.argv[2])
print(f"mesh pixels {mesh_on} full, {mesh_off} none; label ink {label_on} shown, {label_off} hidden")
sys.exit(0 if mesh_on > 2000 and mesh_off * 20 < mesh_on and label_on > 50 and label_off * 10 < label_on else 1)
PY
  fail "View > Wire Frame > None or View > Label did not take their layer off the photograph"

# Options > Markers and Identifiers with both unticked: the marker lines and identifiers
# above the turbines go, the photograph and turbines stay. Options > Line Widths with the
# wire frame's screen width at 1 mm: the full wire frame drawn thicker. View > Rendered
# Turbines: the turbines rendered where the layout puts them, their blue outlines gone.
# The program keeps the markers and widths in its settings, which are put back afterwards
# for the runs below.
cp "$work/user/registry.txt" "$work/registry-before-options"
printf '3957 1\n-\n3421 0\n3423 0\n' > "$work/markers-values"
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/markers-values")" from_tools markers QvMontageR5 913 "$run" "1 32858 1"
expect_messages "$work/record-markers-QvMontageR5"
printf '3958 1\n-\n4890 10\n' > "$work/widths-values"
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/widths-values")" from_tools widths QvMontageR5 913 "$run" "1 32941 1"
expect_messages "$work/record-widths-QvMontageR5"
cp "$work/registry-before-options" "$work/user/registry.txt"
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/wire-values")" from_tools rendered QvMontageR5 913 "$run" "1 32782"
expect_messages "$work/record-rendered-QvMontageR5"
for name in markers rendered; do
  /usr/bin/python3 "$e2e_dir/photomontage/photomontage_frame.py" "$work/$name-QvMontageR5.png" \
    "$work/Sample/Photomontage/Photos/SMP01.jpg" "$work/Sample" ||
    fail "the $name window does not show the photograph with its turbines"
done
/usr/bin/python3 - "$work" <<'PY' ||
import sys
from osgeo import gdal
def pixels(name, rows, cols, test):
    a = gdal.Open(f"{sys.argv[1]}/{name}-QvMontageR5.png").ReadAsArray()[:3].astype(int)
    r, g, b = a[:, rows[0]:rows[1], cols[0]:cols[1]]
    return int(test(r, g, b).sum())
dark = lambda r, g, b: (r < 40) & (g < 40) & (b < 40)
blue = lambda r, g, b: (b > 150) & (r < 80) & (g < 80)
# The sky above the turbines, left of the legend, holds only their blue marker lines and
# identifiers; the rotors and towers lie below the marker lines.
sky, mesh, rotors = ((70, 200), (5, 360)), ((300, 380), (5, 570)), ((218, 255), (170, 410))
marked, unmarked = pixels("open", *sky, blue), pixels("markers", *sky, blue)
thin, thick = pixels("full", *mesh, dark), pixels("widths", *mesh, dark)
outlined, rendered = pixels("open", *rotors, blue), pixels("rendered", *rotors, blue)
print(f"sky marker ink {marked} with markers, {unmarked} without; mesh {thin} thin, {thick} at 1 mm;"
      f" outline pixels {outlined} drawn, {rendered} rendered")
sys.exit(0 if marked > 100 and unmarked * 10 < marked and thick > 1.5 * thin and outlined > 200
         and rendered * 10 < outlined else 1)
PY
  fail "the markers, line widths or rendered turbines commands did not change the drawn window"

# File > Print with the page set-up's header naming the run and its viewpoint and the
# footer the page: the print dialog's OK, and the PDF file it leaves unnamed on a machine
# without printers chosen; one A4 page with the photograph centred at its own pixels and
# the two lines, and nothing said.
/usr/bin/python3 - "$work/user/registry.txt" <<'PY' || fail "the page set-up's section is not in the settings"
import re, sys
path = sys.argv[1]
text = open(path, encoding="latin-1").read()
head = "[Software\\Kelmor Release 5\\QvMontageR5\\PageSetup]"
at = text.find(head)
if at < 0:
    sys.exit(1)
end = text.find("\n[", at + 1)
end = len(text) if end < 0 else end
section = text[at:end]
section = re.sub(r"(?m)^HeadLeft=.*$", "HeadLeft=%25R %25T", section)
section = re.sub(r"(?m)^FootRight=.*$", "FootRight=Page %25p", section)
open(path, "w", encoding="latin-1").write(text[:at] + section + text[end:])
PY
from_tools print QvMontageR5 913 "$run" "1 57607 1"
expect_messages "$work/record-print-QvMontageR5"
take_print SMP01 "$work/montage.pdf"
/usr/bin/python3 "$e2e_dir/photomontage/photomontage_print.py" "$work/montage.pdf" \
  "$work/Sample/Photomontage/Photos/SMP01.jpg" "SMP01 From the lane south-west of the ridge" \
  "Page 1" 2>"$work/print-check" || fail "the printed page is wrong: $(cat "$work/print-check")"
# Zoomed at the same click first, File > Print still puts the whole picture on the page:
# the same page check, and the page's images and drawing (its texts aside: the font
# chosen for them may differ from run to run) are the level-1 page's.
from_tools printzoomed QvMontageR5 913 "$run" "1 32808 drag:$zx:$zy:$zx:$zy 57607 1"
expect_messages "$work/record-printzoomed-QvMontageR5"
take_print SMP01 "$work/montage-zoomed.pdf"
/usr/bin/python3 "$e2e_dir/photomontage/photomontage_print.py" "$work/montage-zoomed.pdf" \
  "$work/Sample/Photomontage/Photos/SMP01.jpg" "SMP01 From the lane south-west of the ridge" \
  "Page 1" 2>"$work/print-check" || fail "the zoomed printed page is wrong: $(cat "$work/print-check")"
/usr/bin/python3 - "$work/montage.pdf" "$work/montage-zoomed.pdf" <<'PY' ||
import re, sys, zlib
def drawing(path):
    data = open(path, "rb").read()
    objs = dict(re.findall(rb"(?:^|\n)(\d+) 0 obj(.*?)endobj", data, re.S))
    def stream(body):
        m = re.search(rb"stream\r?\n", body)
        raw = body[m.end():body.rindex(b"endstream")]
        return zlib.decompress(raw) if b"/FlateDecode" in body[:m.start()] else raw
    images = [stream(b) for b in objs.values() if b"/Subtype /Image" in b and b"stream" in b]
    page = next(b for b in objs.values() if re.search(rb"/Type /Page\s", b))
    content = stream(objs[re.search(rb"/Contents (\d+) 0 R", page).group(1)])
    content = re.sub(rb"BT.*?ET", b"", content, flags=re.S)
    return sorted(images), re.sub(rb"/F\d+", b"/F", content)
whole, zoomed = drawing(sys.argv[1]), drawing(sys.argv[2])
print(f"{len(whole[0])} images and {len(whole[1])} bytes of drawing at level 1, {len(zoomed[0])} and {len(zoomed[1])} zoomed")
sys.exit(0 if whole[0] and whole == zoomed else 1)
PY
  fail "the page printed while zoomed differs from the level-1 page"

# View > Photomontage Data left open on the run: the run's own values, and a picture of
# its fields and layout list.
from_tools data QvMontageR5 913 "$run" "1 32807"
expect_messages "$work/record-data-QvMontageR5"
txt="$work/data-QvMontageR5.png.txt"
grep -q '^dialog 1 [0-9]* [0-9]* Photomontage Data$' "$txt" ||
  fail "View > Photomontage Data did not show the run's data"
for field in "3342 SMP01.QVV" "3703 $(sample value "$run" GENERAL PhotoFile)" \
             "3734 $(sample value "$run" EARTHCURVATURE RadiusKM)" \
             "3706 $(sample value "$run" VIEWPOINT ViewEasting)" "3740 Not using fog."; do
  grep -qxF "control 1 $field" "$txt" || fail "Photomontage Data does not show $field"
done
/usr/bin/python3 "$e2e_dir/photomontage/photomontage_listing.py" dialog "$work/data-QvMontageR5.dialog1.png" ||
  fail "the Photomontage Data dialog's picture is not its fields and layout list"

# Export, space delimited, into the module folder: the listing of the run file's values.
printf 'No\n' > "$work/export-answers"
QV_MESSAGE_SCRIPT="QvMontageR5=$(rel "$work/export-answers")" \
  from_tools export QvMontageR5 913 "$run" "1 32807 3355" "$(rel "$work/Sample/Photomontage/SMP01.RUV")"
expect_messages "$work/record-export-QvMontageR5" \
  'Do you want tab delimited text exported?\n\n(The default export format is space delimited)'
[ -f "$work/Sample/Photomontage/SMP01.RUV" ] || fail "Export wrote no SMP01.RUV"
/usr/bin/python3 "$e2e_dir/photomontage/photomontage_listing.py" ruv "$work/Sample/Photomontage/SMP01.RUV" "$run" ||
  fail "the exported listing does not list the run file's values"

# Tab delimited: each label and its value one tab apart.
printf 'Yes\n' > "$work/tabs-answers"
QV_MESSAGE_SCRIPT="QvMontageR5=$(rel "$work/tabs-answers")" \
  from_tools tabs QvMontageR5 913 "$run" "1 32807 3355" "$(rel "$work/Sample/Photomontage/tabs.RUV")"
easting=$(sample value "$run" VIEWPOINT ViewEasting)
grep -qF "$(printf 'Viewpoint easting :\t%s\r' "$easting")" "$work/Sample/Photomontage/tabs.RUV" ||
  fail "the tab-delimited listing does not give the viewpoint's easting after a tab"

# File > Export Image, answered "not a group", writes the run's photomontage under the
# name typed into the export dialog, in the project folder, at the photograph's size with
# its world file; File > Export Vector File > SVG Format writes the plot into the module
# folder, a file xmllint takes and rsvg-convert draws on an A4 landscape page.
printf 'No\n' > "$work/export-image-answers"
printf '3957 1\n-\n3980 SMP01export.png\n-\n3940 SMP01.svg\n' > "$work/export-image-values"
QV_MESSAGE_SCRIPT="QvMontageR5=$(rel "$work/export-image-answers")" \
  QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/export-image-values")" \
  from_tools exportimage QvMontageR5 913 "$run" "1 32776 1 32851 1"
expect_messages "$work/record-exportimage-QvMontageR5" \
  'Do you want to export a group of photomontages at once?\n\n'
picture="$work/Sample/SMP01export.png"
[ -f "$picture" ] || fail "File > Export Image wrote no picture"
cp "$picture" "$work/exported-SMP01.png"
[ -f "$work/Sample/SMP01export.wld" ] || fail "File > Export Image wrote no world file"
/usr/bin/python3 "$e2e_dir/photomontage/photomontage_export.py" "$picture" \
  "$work/Sample/Photomontage/Photos/SMP01.jpg" "$work/Sample" 2>"$work/export-check" ||
  fail "the exported photomontage is wrong: $(cat "$work/export-check")"
svg="$work/Sample/Photomontage/SMP01.svg"
[ -f "$svg" ] || fail "File > Export Vector File > SVG Format wrote no file"
xmllint --noout --nonet "$svg" || fail "the SVG plot is not well-formed"
rsvg-convert -d 144 -p 144 -b white -f png -o "$work/svg.png" "$svg" ||
  fail "rsvg-convert cannot draw the SVG plot"
size=$(/usr/bin/python3 -c 'import sys; from osgeo import gdal; d = gdal.Open(sys.argv[1]); print(d.RasterXSize, d.RasterYSize)' "$work/svg.png")
[ "$size" = "1684 1191" ] || fail "the SVG plot is not an A4 landscape page ($size)"

# A first start in a project without the folder makes the five and names them once, and
# sets up the default viewpoints file.
mv "$work/Sample/Photomontage" "$work/Sample/Photomontage.kept"
from_tools first QvMontageR5 913 "" ""
expect_messages "$work/record-first-QvDesignR5"
rec="$work/record-first-QvMontageR5"
[ "$(wc -l < "$rec")" -eq 2 ] || fail "the first start said more than its folders and viewpoints"
grep -q '^This appears to be the first time that Photomontage has' "$rec" ||
  fail "the first start did not say it made the folders"
grep -qF 'The following viewpoint file has been created:\n\n' "$rec" ||
  fail "the first start did not say it set up the default viewpoints file"
grep -qF "VSMP001.VPT" "$rec" || fail "the default viewpoints file is not named V<abbreviation>001.VPT"
for f in Photomontage Photomontage/Dump Photomontage/Turbines Photomontage/Animations \
         Photomontage/Profiles; do
  [ -d "$work/Sample/$f" ] || fail "no $f folder in the project"
  grep -qF "$f" "$rec" || fail "the first-time message does not name $f"
done

echo "Photomontage end-to-end test passed"
