#!/usr/bin/env bash
# The designer as a planner starts it: the staged program from the repository root with
# relative paths, on a fresh copy of the staged sample, scripted; its messages and saved
# window are checked against the sample's own files.
#   designer_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
exe=$(rel "$designer")
project=$(rel "$work/Sample/Sample.QVP")
layout=$(rel "$work/Sample/Layout1.QVL")
shot="$work/designer.png"
stamp="$work/stamp"
touch "$stamp"

# The project from the command line and the layout through File > Open Layout..., both
# relative to the repository root; Edit > Project Data... with OK (32813, then its OK)
# redraws the map, and the window is saved.
rec=$(record open)
QV_MESSAGE_RECORD=$rec QV_OPEN_DOCUMENT=$layout QV_RUN_COMMANDS="32813 1" \
  QV_SAVE_WINDOW=$(rel "$shot") QV_QUIT_AFTER_PAINT=1 timeout 90 "$exe" "$project" 2>/dev/null
rc=$?
[ $rc -eq 0 ] || fail "the designer on $project ended with $rc"
# The first start takes the installation over, and says nothing else: no project file
# that cannot be found, no map coverage error.
expect_messages "$rec" "Checking installation registry settings"
[ -f "$shot" ] && [ -f "$shot.txt" ] || fail "no saved window"

# The map shows the project's active map region whole, its frame where the region ends.
read -r west south east north < <(sample region "$work/Sample/Sample.QVP")
read -r vx vy vw vh < <(sed -n 's/^view //p' "$shot.txt")
[ -n "${vw:-}" ] || fail "the saved window has no map view"
for corner in "$west $north" "$east $south"; do
  read -r x y < <(pixels "$shot" map $corner)
  [ "$x" -ge "$vx" ] && [ "$x" -lt $((vx + vw)) ] && [ "$y" -ge "$vy" ] && [ "$y" -lt $((vy + vh)) ] ||
    fail "the region's corner $corner lies outside the view at $x $y"
done
mid_e=$(( (${west%.*} + ${east%.*}) / 2 ))
mid_n=$(( (${south%.*} + ${north%.*}) / 2 ))
printf '%s %s\n%s %s\n' "$mid_e" "${south%.*}" "${west%.*}" "$mid_n" |
  expect_near "$shot" 1 dark 1 "the region's frame"

# The layout's six turbines are drawn where the layout puts them, at the view's scale.
sample locations "$work/Sample/Layout1.QVL" TURBINES > "$work/turbines"
[ "$(wc -l < "$work/turbines")" -eq 6 ] || fail "the sample layout has not six turbines"
expect_near "$shot" 3 dark 2 "a turbine" < "$work/turbines"

# The background map is drawn under the layout: at points spread over the region, away
# from the turbines, the window shows the map image's own colour there.
map="$work/Sample/Maps/SampleMap.jpg"
for fx in 1 3 5 7; do
  for fy in 1 3 5 7; do
    echo $(( ${west%.*} + (${east%.*} - ${west%.*}) * fx / 8 )) \
      $(( ${south%.*} + (${north%.*} - ${south%.*}) * fy / 8 ))
  done
done > "$work/spots"
gdallocationinfo -valonly -geoloc "$map" < "$work/spots" | paste -d ' ' - - - |
  paste -d ' ' "$work/spots" - | awk 'NF == 5' > "$work/spot-colours"
total=$(wc -l < "$work/spot-colours")
matched=$(pixels "$shot" colours 1 40 < "$work/spot-colours")
[ "$total" -ge 12 ] || fail "the map image covers too little of the region"
[ $((matched * 4)) -ge $((total * 3)) ] ||
  fail "the background map shows at $matched of $total points only"

# The site's height contours show over the map: a line passes near the points where the
# site grid crosses a level (the sample's contour shapefile, made from the same grid, says
# where); Contours > Toggle height contours takes them away again.
contour_colour=dark  # the black lines of the installation's first contour configuration
# The map draws them every 20 m, inside the region only.
sample contourpoints "$work/Sample/Contours/SampleHill.shp" 47 20 |
  awk -v w="$west" -v s="$south" -v e="$east" -v n="$north" \
    '$1 > w + 50 && $1 < e - 50 && $2 > s + 50 && $2 < n - 50' > "$work/levels"
[ "$(wc -l < "$work/levels")" -ge 10 ] || fail "too few contour points lie in the view"
expect_near "$shot" 2 "$contour_colour" 1 "a height contour" < "$work/levels"
# The same run then moves the mouse (a drag, not editing) from the region's middle onto the
# hill by turbine 3.
rec=$(record contours)
contours="$work/contours.png"
read -r mx my < <(pixels "$shot" map $(( (${west%.*} + ${east%.*}) / 2 )) $(( (${south%.*} + ${north%.*}) / 2 )))
read -r hx hy < <(sed -n 3p "$work/turbines" | { read -r e n _; pixels "$shot" map "$e" "$n"; })
QV_MESSAGE_RECORD=$rec QV_OPEN_DOCUMENT=$layout QV_RUN_COMMANDS="32813 1 32914 drag:$mx:$my:$hx:$hy" \
  QV_SAVE_WINDOW=$(rel "$contours") QV_QUIT_AFTER_PAINT=1 timeout 90 "$exe" "$project" 2>/dev/null
rc=$?
[ $rc -eq 0 ] || fail "the designer toggling height contours ended with $rc"
expect_messages "$rec"
gone=$(pixels "$contours" each 2 "$contour_colour" 1 < "$work/levels" | wc -l)
[ "$gone" -gt $(( $(wc -l < "$work/levels") * 3 / 4 )) ] ||
  fail "the height contours stayed after they were toggled off"
# The status bar then says where the mouse is and the height there: the site grid holds
# centimetres, so two decimals, bilinear between its nodes, as the sample's ASCII grid of
# the same terrain gives it (its nodes read by GDAL) within 0.011 m.
read -r pe pn < <(sed -n 's/^pane 2 East  \([0-9]*\),  North  \([0-9]*\)$/\1 \2/p' "$contours.txt")
[ -n "${pn:-}" ] || fail "the status bar shows no position: $(grep '^pane' "$contours.txt")"
shown=$(sed -n 's/^pane 1 Altitude  //p' "$contours.txt")
height=$(sample height "$work/Sample/Convert/SampleHill.asc" "$pe" "$pn")
[[ "$shown" =~ ^[0-9]+\.[0-9]{2}$ ]] &&
  awk -v a="$shown" -v b="$height" 'BEGIN { exit !((a - b) ^ 2 <= 0.011 ^ 2) }' ||
  fail "the status bar shows altitude \"$shown\" at $pe $pn, where the terrain is $height"

# The quick yield: Wind Distribution > Open > Distribution File (the sample's rose), Edit >
# Turbines, Edit > Edit (the location editor, modeless) and its Calculate Yield (3208). A
# second run first views the wind rose (View..., OK, the graph's OK, Cancel) and opens
# Edit... (Cancel): the yield is the same, and no message says the rose was changed.
rel "$work/Sample/WindData/RSMP001.QVR" > "$work/choices-rose"
quick_yield() {
  local name=$1 commands=$2 rc
  rec=$(record "$name")
  QV_MESSAGE_RECORD=$rec QV_OPEN_DOCUMENT=$layout QV_CHOICE_SCRIPT=$(rel "$work/choices-rose") \
    QV_RUN_COMMANDS="$commands" QV_SAVE_WINDOW=$(rel "$work/$name.png") QV_QUIT_AFTER_PAINT=1 \
    timeout 90 "$exe" "$project" 2>/dev/null
  rc=$?
  [ $rc -eq 0 ] || fail "the designer's quick yield ($name) ended with $rc"
  expect_messages "$rec"
  grep -q '^dialog 1 [0-9]* [0-9]* Turbines$' "$work/$name.png.txt" ||
    fail "the location editor is not open after the quick yield ($name)"
  sed -n 's/^control 1 3209 //p' "$work/$name.png.txt"
}
before=$(quick_yield yield "32845 32806 32771 3208")
after=$(quick_yield rose "32845 32844 1 1 2 32843 2 32806 32771 3208")
[[ "$before" =~ ^Yield=\ +[0-9]+\.[0-9]{3}\ GWh$ ]] || fail "the quick yield shows \"$before\""
[ "${BASH_REMATCH[0]}" != "Yield= 0.000 GWh" ] || fail "the quick yield is nothing"
[ "$after" = "$before" ] || fail "viewing the wind rose changed the quick yield: $before, then $after"

# The landscape section between turbines 1 and 6: View > Distance and Angle (32902), the
# right button shows the section window, a drag from one turbine to the other draws the
# line. Its profile follows the hill: where the line crosses a contour line of the
# sample's shapefile, the profile's height in the window is that level, on one scale.
read -r tx1 ty1 < <(head -1 "$work/turbines" | { read -r e n _; pixels "$shot" map "$e" "$n"; })
read -r tx2 ty2 < <(sed -n 6p "$work/turbines" | { read -r e n _; pixels "$shot" map "$e" "$n"; })
rec=$(record section)
section="$work/section.png"
QV_MESSAGE_RECORD=$rec QV_OPEN_DOCUMENT=$layout \
  QV_RUN_COMMANDS="32902 rclick:$tx1:$ty1 drag:$tx1:$ty1:$tx2:$ty2" \
  QV_SAVE_WINDOW=$(rel "$section") QV_QUIT_AFTER_PAINT=1 timeout 90 "$exe" "$project" 2>/dev/null
rc=$?
[ $rc -eq 0 ] || fail "the designer's landscape section ended with $rc"
expect_messages "$rec"
read -r _ _ sw sh title < <(grep '^dialog 1 ' "$section.txt")
[ "${title:-}" = "Landscape Section" ] || fail "no landscape section window is open"
# While measuring, the status bar says the distance and bearing from turbine 1 to the
# mouse (within the 2 pixels either end may lie off: 14 m, 1 degree) and the height at
# the mouse in whole metres, rounded (the terrain's height within 4 m of the point).
python3 - "$(sed -n 's/^pane 2 //p' "$section.txt")" "$(sed -n 's/^pane 1 //p' "$section.txt")" \
  $(pixels "$shot" point "$tx1" "$ty1") $(pixels "$shot" point "$tx2" "$ty2") \
  "$e2e_dir/samplefiles.py" "$work/Sample/Convert/SampleHill.asc" <<'MEASURE' ||
import math, re, subprocess, sys
distance, altitude, e1, n1, e2, n2, tool, grid = sys.argv[1:]
e1, n1, e2, n2 = (float(v) for v in (e1, n1, e2, n2))
m = re.fullmatch(r"Distance  (\d+),  Angle  (\d+\.\d)", distance)
a = re.fullmatch(r"Altitude  (-?\d+)", altitude)
if not m or not a:
    sys.exit("the status bar says \"%s\" and \"%s\"" % (altitude, distance))
want = math.hypot(e2 - e1, n2 - n1)
bearing = math.degrees(math.atan2(e2 - e1, n2 - n1)) % 360
if abs(int(m.group(1)) - want) > 14 or abs(float(m.group(2)) - bearing) > 1:
    sys.exit("\"%s\" where the turbines lie %.0f m apart at %.1f degrees" % (distance, want, bearing))
heights = [float(subprocess.run([sys.executable, tool, "height", grid, str(e2 + de), str(n2 + dn)],
                                capture_output=True, text=True, check=True).stdout)
           for de in (-4, 0, 4) for dn in (-4, 0, 4)]
lowest, highest = (math.floor(h + 0.5) for h in (min(heights), max(heights)))
if not lowest <= int(a.group(1)) <= highest:
    sys.exit("\"%s\" where the terrain rounds to %d to %d m" % (altitude, lowest, highest))
MEASURE
  fail "the status bar does not show the measurement"
sample crossings "$work/Sample/Contours/SampleHill.shp" $(pixels "$shot" point "$tx1" "$ty1") \
  $(pixels "$shot" point "$tx2" "$ty2") > "$work/crossings"
pixels "$work/section.dialog1.png" topmost 0 0 "$sw" "$sh" 0,0,255,60 > "$work/profile"
python3 - "$work/crossings" "$work/profile" <<'FIT' || fail "the landscape section does not show the hill"
import sys
crossed = [tuple(map(float, l.split())) for l in open(sys.argv[1])]
profile = dict(tuple(map(int, l.split())) for l in open(sys.argv[2]))
if len(crossed) < 4 or len(profile) < 100:
    sys.exit("%d crossings, a profile of %d columns" % (len(crossed), len(profile)))
left, right = min(profile), max(profile)
pts = [(level, profile.get(round(left + f * (right - left)))) for f, level in crossed]
if any(y is None for _, y in pts):
    sys.exit("the profile has gaps: %s" % pts)
n = len(pts)
mx, my = sum(p[0] for p in pts) / n, sum(p[1] for p in pts) / n
b = sum((p[0] - mx) * (p[1] - my) for p in pts) / sum((p[0] - mx) ** 2 for p in pts)
a = my - b * mx
worst = max(abs(y - (a + b * level)) for level, y in pts)
# Higher ground is drawn higher, every crossing within 3 pixels of one scale.
if b >= 0 or worst > 3:
    sys.exit("crossings (level, y) %s off one scale by %.1f pixels" % (pts, worst))
FIT

# Tools > Noise... (905) on the sample's noise run: Open noise run file (4190, its index
# answered by the choice script), Next to the Calculation page, Calculate noise levels
# (4114), OK; then Toggle height contours takes the terrain's lines away. The noise
# contours ring the turbines: in the ninth of the region south-west of them, where
# neither the map nor a label is drawn dark, their lines show, and none without them.
rec=$(record noise)
noise="$work/noise.png"
rel "$work/Sample/Noise/NSMP001.qvn" > "$work/choices-noise"
QV_MESSAGE_RECORD=$rec QV_OPEN_DOCUMENT=$layout QV_CHOICE_SCRIPT=$(rel "$work/choices-noise") \
  QV_RUN_COMMANDS="32813 1 905 4190 12324 4114 1 32914" QV_SAVE_WINDOW=$(rel "$noise") \
  QV_QUIT_AFTER_PAINT=1 timeout 120 "$exe" "$project" 2>/dev/null
rc=$?
[ $rc -eq 0 ] || fail "the designer's noise calculation ended with $rc"
expect_messages "$rec"
w=${west%.*} s=${south%.*}
read -r x0 y0 < <(pixels "$noise" map $((w + 100)) $((s + (${north%.*} - s) / 3)))
read -r x1 y1 < <(pixels "$noise" map $((w + (${east%.*} - w) / 3)) $((s + 100)))
lines=$(pixels "$noise" count "$x0" "$y0" "$x1" "$y1" dark)
without=$(pixels "$contours" count "$x0" "$y0" "$x1" "$y1" dark)
[ "$without" -lt 20 ] || fail "the map is dark without noise contours ($without pixels)"
[ "$lines" -ge 200 ] || fail "the noise contours show $lines pixels only"

# Started from the folder that holds the copy, with the project named from there, the
# designer finds the project and every file named relative to it.
rec=$(record beside)
(cd "$work" && QV_MESSAGE_RECORD=$rec QV_QUIT_AFTER_PAINT=1 timeout 90 "$repo/$exe" \
  Sample/Sample.QVP 2>/dev/null)
rc=$?
[ $rc -eq 0 ] || fail "the designer on Sample/Sample.QVP ended with $rc"
expect_messages "$rec"

# A layout double-clicked with no designer running (the desktop entry names the file
# alone): the designer starts without a project, says only what docs/installing.md says it
# says, and File > Open Layout... stays off until a project is open.
rec=$(record alone)
QV_MESSAGE_RECORD=$rec QV_RUN_COMMANDS=57601 \
  QV_QUIT_AFTER_PAINT=1 timeout 90 "$exe" "$layout" 2>"$work/stderr-alone"
rc=$?
[ $rc -eq 0 ] || fail "the designer on $layout alone ended with $rc"
expect_messages "$rec" "Open the project first"
grep -q 'command 57601 is disabled' "$work/stderr-alone" ||
  fail "File > Open Layout... was on without a project: $(cat "$work/stderr-alone")"
said=$(tr '\n' ' ' < "$repo/docs/installing.md" | grep -o 'with no designer *running[^"]*"[^"]*"' |
  sed 's/.*"\([^"]*\)"$/\1/')
[ "$said" = "$(cat "$rec")" ] ||
  fail "docs/installing.md says a layout alone shows \"$said\", the designer says \"$(cat "$rec")\""

# A tool started from the Tools menu takes its own values (a list, with %p): the grid
# viewer opens the site grid and saves its window, and the designer ends only after it.
rec=$(record tool)
QV_MESSAGE_RECORD=$rec QV_RUN_COMMANDS="QvDesignR5=910" \
  QV_OPEN_DOCUMENT="QvMeshR5=$(rel "$work/Sample/SampleHill.GTH")" \
  QV_SAVE_WINDOW="$(rel "$work")/%p.png" QV_QUIT_AFTER_PAINT=1 timeout 90 "$exe" "$project" \
  2>/dev/null
rc=$?
[ $rc -eq 0 ] || fail "the designer starting the grid viewer ended with $rc"
expect_messages "$rec"
[ -f "$work/QvMeshR5.png" ] && [ -f "$work/QvDesignR5.png" ] ||
  fail "the grid viewer or the designer saved no window"
grep -q '^map ' "$work/QvMeshR5.png.txt" || fail "the grid viewer's map view was not placed"

# Nothing of the runs went into the installation; the user's data folder was seeded.
[ -z "$(find "$data" -newer "$stamp" -print -quit)" ] ||
  fail "a run wrote into the installation: $(find "$data" -newer "$stamp" | head -3)"
[ -f "$QV_USER_DATA_DIR/Sample/Sample.QVP" ] || fail "the user's data folder was not seeded"
echo "designer end-to-end test passed"
