#!/usr/bin/env bash
# File > New of the five tool programs whose new-file dialog speaks of their own runs, each
# started from the designer's Tools menu on the sample project: the dialog with the
# program's caption, name label and explanation, Generate giving the number after the
# sample's run, the typed title, and nothing said, the dialog saved as it stands with the
# name drawn in its field. In the shadow flicker program OK and the run-data sheet's OK then
# write the new run under the generated name with its title.
#   runnew_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"
designer_layout="$work/Sample/Layout1.QVL"
first_start
printf '%s\n' "5104 Eastern ridge" > "$work/values"
# Where the kind of run is asked first, the title goes to the second dialog.
printf '%s\n' - "5104 Eastern ridge" > "$work/values-kind"

# The control's text in the notes of the first dialog saved beside a window.
#   control_text <window png> <control id>
control_text() {
  sed -n "s/^control 1 $2 //p" "$1.txt"
}

# The sample's run in the program's folder and the name Generate gives after it.
#   next_name <folder> <extension>
next_name() {
  local last
  last=$(cd "$work/Sample/$1" && ls ./?SMP[0-9][0-9][0-9]."$2" | sort | tail -n 1)
  last=${last#./}
  printf '%s%03d\n' "${last%%[0-9]*}" $((10#$(echo "$last" | tr -dc 0-9) + 1))
}

# One program: its commands up to the new-file dialog, its words and its folder.
#   new_dialog <tool> <menu id> <commands> <caption word> <name label> <words> <folder> <ext>
new_dialog() {
  local tool=$1 name png dialog expected values=$work/values
  [ "$3" = 57600 ] || values=$work/values-kind
  QV_CONTROL_VALUES="$tool=$(rel "$values")" from_tools "new$tool" "$tool" "$2" "" "$3,5105"
  expect_messages "$work/record-new$tool-QvDesignR5"
  expect_messages "$work/record-new$tool-$tool"
  png="$work/new$tool-$tool.png"
  dialog="$work/new$tool-$tool.dialog1.png"
  [ -f "$dialog" ] || fail "$tool saved no new-file dialog"
  grep -q "^dialog 1 [0-9]* [0-9]* New $4 File\$" "$png.txt" ||
    fail "$tool's dialog is not \"New $4 File\""
  [ "$(control_text "$png" 5111)" = "$5" ] || fail "$tool's name label is not \"$5\""
  expected="Enter a new $6 file name (without a qualifier) along with a title.  "
  expected+="Alternatively use the generate button to obtain the next name.  "
  expected+="The qualifier \"$8\" will be appended."
  [ "$(control_text "$png" 5112)" = "$expected" ] || fail "$tool's explanation is not its own"
  name=$(next_name "$7" "$8")
  [ "$(control_text "$png" 5103)" = "$name" ] || fail "$tool's generated name is not $name"
  [ "$(control_text "$png" 5104)" = "Eastern ridge" ] || fail "$tool's title is not the typed one"
  # The generated name is drawn in its field; the path of a run to start from is empty.
  local x y w h
  read -r x y w h < <(sed -n 's/^place 1 5103 //p' "$png.txt")
  [ "$(pixels "$dialog" count "$x" "$y" $((x + w - 1)) $((y + h - 1)) dark)" -gt 30 ] ||
    fail "$tool's dialog shows no generated name"
  read -r x y w h < <(sed -n 's/^place 1 5109 //p' "$png.txt")
  [ "$(pixels "$dialog" count "$x" "$y" $((x + w - 1)) $((y + h - 1)) dark)" -eq 0 ] ||
    fail "$tool's dialog shows a run to start from"
}

new_dialog QvShadeR5 914 57600 "Shadow Flicker" "Shadow flicker file name :" "shadow flicker" \
  ShadowFlicker QVK
new_dialog QvMastR5 906 57600 "Wind Analysis" "Wind analysis file name :" "wind analysis" \
  WindData QVW
# The yield and wind-flow programs ask for the kind of run first.
new_dialog QvGainR5 901 57600,1 "Energy Yield" "Energy yield file name :" "energy yield" \
  EnergyYield QVY
new_dialog QvStreamR5 903 57600,1 "Wind Flow" "Wind Flow file name :" "wind flow" ZedeRazo QVF
new_dialog QvPlaceR5 902 57600 "Optimisation" "Optimisation file name :" "optimisation" \
  Optimisation QVO

# OK and the run-data sheet's OK write the run with its title.
run="$work/Sample/ShadowFlicker/$(next_name ShadowFlicker QVK).QVK"
QV_CONTROL_VALUES="QvShadeR5=$(rel "$work/values")" from_tools made QvShadeR5 914 "" 57600,5105,1,1
expect_messages "$work/record-made-QvShadeR5"
[ -f "$run" ] || fail "OK wrote no $(basename "$run")"
head -n 1 "$run" | grep -q '^\[SHADOWFLICKER\]' || fail "the new run does not begin with its tag"
grep -q $'^Title= *Eastern ridge\r$' "$run" || fail "the new run does not carry the typed title"

echo "New run files end-to-end test passed"
