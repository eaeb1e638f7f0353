#!/usr/bin/env bash
# The designer's new files as a planner makes them, scripted on a copy of the sample: a new
# map region added to the height files keeps the site region; a new project and a new
# wind rose made after the sample's carry nothing of the sample's, and the status bar says
# nothing of the sample's map once the new project is open; in the new project File > New
# Layout is editable at once (a double click adds a turbine that the save writes), and
# Cancel closes the noise sheet after a refused calculation without checking its fields.
#   designer_newfiles_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
exe=$(rel "$designer")
project="$work/Sample/Sample.QVP"

# One designer run: its message record, answers, file choices and control values are
# files named after the run; its window is saved as $work/<name>.png. Fails unless the
# designer ends with 0.
#   run_designer <name> <project> <commands> <answers> <choices> <values> [layout]
run_designer() {
  local name=$1 proj=$2 commands=$3 rc
  printf '%s\n' "$4" > "$work/answers-$name"
  printf '%s\n' "$5" > "$work/choices-$name"
  printf '%s\n' "$6" > "$work/values-$name"
  rec=$(record "$name")
  QV_MESSAGE_RECORD=$(rel "$rec") QV_MESSAGE_SCRIPT=$(rel "$work/answers-$name") \
    QV_CHOICE_SCRIPT=$(rel "$work/choices-$name") QV_CONTROL_VALUES=$(rel "$work/values-$name") \
    QV_OPEN_DOCUMENT=${7:+$(rel "$7")} QV_RUN_COMMANDS="$commands" \
    QV_SAVE_WINDOW=$(rel "$work/$name.png") QV_QUIT_AFTER_PAINT=1 \
    timeout 90 "$exe" "$(rel "$proj")" 2>"$work/stderr-$name"
  rc=$?
  [ $rc -eq 0 ] || fail "the designer's run $name ended with $rc: $(cat "$work/stderr-$name")"
  ! grep -q "is disabled\|has no button\|no command" "$work/stderr-$name" ||
    fail "the run $name could not follow its script: $(cat "$work/stderr-$name")"
}
# The lines of a keyed file's section, without their CR.
#   section <file> <SECTION>
section() { tr -d '\r' < "$1" | sed -n "/^\[$2\]/,/^\[END$2\]/p"; }
# The text after a key of a section, its padding taken off.
#   key <file> <SECTION> <Key>
key() { section "$1" "$2" | sed -n "s/^$3= *//p" | head -1; }
pane() { sed -n "s/^pane $2 //p" "$1.txt"; }

# Options > New Map Region makes SMP002.GTH, a 25 m grid over the middle of the site (in
# metres from the origin); Edit > Project Data..., on its Terrain Height Data page (the
# fifth tab) Select Files... adds it to the height files, OK. Only the height files
# change: the site region, its origin, spacing and title stay, and the map shows it whole.
# The user's first start, it first takes the installation over.
region_before=$(section "$project" MAPREGION)
run_designer region "$project" "32851 1 32813 12324 12324 12324 12324 3133 1" "" \
  "$(rel "$work/Sample/SMP002.GTH")
Cancel" "4603 SMP002
4607 1000
4609 5000
4608 1000
4606 5000
4613 25"
expect_messages "$rec" "Checking installation registry settings"
[ -f "$work/Sample/SMP002.GTH" ] || fail "no new map region was made"
[ "$(section "$project" HEIGHTFILES | grep -c '^File=')" = 2 ] &&
  section "$project" HEIGHTFILES | grep -q '^File= *SMP002\.GTH$' ||
  fail "the new map region is not among the height files: $(section "$project" HEIGHTFILES)"
[ "$(section "$project" MAPREGION)" = "$region_before" ] ||
  fail "changing the height files changed the site region: $(section "$project" MAPREGION)"
read -r west south east north < <(sample region "$project")
read -r vx vy vw vh < <(sed -n 's/^view //p' "$work/region.png.txt")
for corner in "$west $north" "$east $south"; do
  read -r x y < <(pixels "$work/region.png" map $corner)
  [ "$x" -ge "$vx" ] && [ "$x" -lt $((vx + vw)) ] && [ "$y" -ge "$vy" ] && [ "$y" -lt $((vy + vh)) ] ||
    fail "the region's corner $corner lies outside the view at $x $y"
done

# On the sample with its layout: Wind Distribution > Open > Distribution File (the
# sample's rose), View > Distance and Angle with a measurement from turbine 1 to turbine
# 6 and the mode switched off again, File > New Project... (identifier NEWSITE, title),
# then Wind Distribution > New > Distribution File with the next name and a reference
# height, No to editing it.
sample locations "$work/Sample/Layout1.QVL" TURBINES > "$work/turbines"
read -r tx1 ty1 < <(head -1 "$work/turbines" | { read -r e n _; pixels "$work/region.png" map "$e" "$n"; })
read -r tx2 ty2 < <(sed -n 6p "$work/turbines" | { read -r e n _; pixels "$work/region.png" map "$e" "$n"; })
today=$(LC_ALL=C date +%d-%b-%Y)
run_designer new "$project" \
  "32845 32902 drag:$tx1:$ty1:$tx2:$ty2 32902 32802 1 32842 3235 1" "OK
OK
No" "$(rel "$work/Sample/WindData/RSMP001.QVR")" "3103 NEWSITE
3111 Second site
-
3379 40" "$work/Sample/Layout1.QVL"
site="$QV_USER_DATA_DIR/NEWSITE"
rose=$(ls "$site"/WindData/*.QVR 2>/dev/null | head -1)
[ -n "$rose" ] || fail "no new wind rose in $site/WindData"
expect_messages "$rec" "There are no maps specified for display." \
  "This appears to be the first time that wind data has\\nbeen used with this project and therefore these\\ndefault folders have been created in the project.\\nThey will also be used by the Wind Analysis module.\\n\\n\\nWindData\\n$site/WindData\\n\\nWindData Results\\n$site/WindData/Results\\n\\nWindData Dump\\n$site/WindData/Dump" \
  "Created wind rose :\\n\\n$rose\\n\\nDo you want to edit it?"
# The new project starts from the defaults: no region title, 0 to 2000 m at 50 m.
[ -z "$(key "$site/NEWSITE.QVP" MAPREGION Title)" ] ||
  fail "the new project's region is titled \"$(key "$site/NEWSITE.QVP" MAPREGION Title)\""
[ "$(key "$site/NEWSITE.QVP" MAPREGION Region)" = "0         0      2000      2000" ] &&
  [ "$(key "$site/NEWSITE.QVP" MAPREGION Spacing)" = 50 ] ||
  fail "the new project's region is not the default: $(section "$site/NEWSITE.QVP" MAPREGION)"
# The rose's header is its own: no author, comment or title of the sample's rose, created
# today, first version.
for k in Title Author Comment; do
  [ -z "$(key "$rose" HEADER $k)" ] || fail "the new rose's $k is \"$(key "$rose" HEADER $k)\""
done
created=$(key "$rose" HEADER DateCreated)
[ "$created" = "$today" ] || [ "$created" = "$(LC_ALL=C date +%d-%b-%Y)" ] ||
  fail "the new rose was created on $created"
[ "$(key "$rose" HEADER Version)" = 1 ] || fail "the new rose is not at version 1"
# The sample's altitude and distance left the status bar with its map.
for p in 1 2; do
  [ -z "$(pane "$work/new.png" $p)" ] ||
    fail "the status bar still says \"$(pane "$work/new.png" $p)\" of the sample"
done

# The new project: File > New Layout... (the next name, OK), Edit > Turbines, a double
# click at 1000 1000 adds a turbine, File > Save Layout. Tools > Noise...: New noise run
# file (the next name, OK), the Calculation page, where the layout's turbine without a
# turbine file leaves a specified file, empty, so Calculate is refused; then Cancel.
read -r cx cy < <(pixels "$work/new.png" map 1000 1000)
run_designer layout "$site/NEWSITE.QVP" \
  "57600 3225 1 32806 dclick:$cx:$cy 57603 905 4191 4214 1 12324 4114 2" "OK
OK
OK
OK" "" ""
expect_messages "$rec" "There are no maps specified for display." \
  "This appears to be the first time that Noise has\\nbeen used with this project and therefore these\\ndefault folders have been created in the project.\\n\\n\\nNoise\\n$site/Noise\\n\\nNoise Results\\n$site/Noise/Results" \
  "Could not find turbine file\\n\\n"
! grep -q '^dialog ' "$work/layout.png.txt" || fail "a dialog stayed open: $(grep '^dialog ' "$work/layout.png.txt")"
layout=$(ls "$site"/*.QVL 2>/dev/null | head -1)
[ -n "$layout" ] || fail "no new layout in $site"
sample locations "$layout" TURBINES > "$work/added"
[ "$(wc -l < "$work/added")" = 1 ] || fail "the new layout holds $(wc -l < "$work/added") turbines"
# Within a pixel of the point (the view shows about 6 m a pixel).
read -r ae an _ < "$work/added"
awk -v e="$ae" -v n="$an" 'BEGIN { exit !((e - 1000) ^ 2 <= 49 && (n - 1000) ^ 2 <= 49) }' ||
  fail "the turbine was added at $ae $an, not at 1000 1000"
echo "$ae $an" | expect_near "$work/layout.png" 3 dark 2 "the added turbine"
echo "designer new files end-to-end test passed"
