#!/usr/bin/env bash
# Help as a planner opens it: Help > Help Topics in the designer on the sample shows the
# designer's contents in the help window, F1 in the designer's dialogs their topics, and the
# Help button of a run-data sheet (Tools > ZVI..., the sample's run, Edit > Run Data; the
# same in the energy yield, optimisation and radar programs, started together from one
# designer) shows the topic of the sheet's page over the sheet. Each help window is saved
# beside the program's window: its title
# names the page, its pixels show the help's banner and a page of text, and no message
# says the help failed.
#   help_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"
first_start

# The saved help window of a scripted run: its picture, after checking its note's line.
#   help_picture <png> <title>
help_picture() {
  local n
  n=$(awk -v t="$2" '$1 == "dialog" { title = $5; for (i = 6; i <= NF; ++i) title = title " " $i;
        if (title == t) print $2 }' "$1.txt" | head -1)
  [ -n "$n" ] || fail "no help window \"$2\" beside $(basename "$1"): $(grep '^dialog' "$1.txt")"
  echo "${1%.png}.dialog$n.png"
}

# The window shows its topic at the top: the help's blue (the banner of a page's top, or the
# heading of the topic's section, which the view scrolls to, a short word such as "Files"
# included) right under the toolbar, and dark text on white.
#   expect_help_shown <picture>
expect_help_shown() {
  local w h blue top light dark
  read -r w h < <(identify -format '%w %h' "$1")
  blue=$(pixels "$1" count 0 0 $((w - 1)) $((h - 1)) 31,78,121,6)
  top=$(pixels "$1" count 0 30 $((w - 1)) 70 31,78,121,6)
  light=$(pixels "$1" count 0 0 $((w - 1)) $((h - 1)) light)
  dark=$(pixels "$1" count 0 0 $((w - 1)) $((h - 1)) dark)
  [ "$blue" -gt "$w" ] && [ "$top" -gt 120 ] && [ "$light" -gt $((w * h / 2)) ] &&
    [ "$dark" -gt 500 ] ||
    fail "$(basename "$1") does not show its topic ($blue blue, $top at the top, $light light, $dark dark pixels)"
}

# The designer alone: Help > Help Topics.
rec=$(record designer)
QV_MESSAGE_RECORD="$(rel "$rec")" QV_RUN_COMMANDS="QvDesignR5=57667" \
  QV_SAVE_WINDOW="$(rel "$work")/designer.png" QV_QUIT_AFTER_PAINT=1 \
  timeout "${e2e_run_limit:-120}" "$(rel "$designer")" "$(rel "$work/Sample/Sample.QVP")" \
  2>"$work/stderr-designer" || fail "the designer ended with $?: $(cat "$work/stderr-designer")"
expect_messages "$rec"
expect_help_shown "$(help_picture "$work/designer.png" "Quorvane Designer Help")"

# F1 in the designer's dialogs (a scripted run's control 9) opens each one's topic over it,
# through the designer's help: New Layout; Add Block of Turbines and the noise calculation
# sheet (its Help, on its first page) with the sample's layout open. The dialog is left
# waiting under its help.
#   dialog_help <name> <commands> <layout or ""> <dialog title> <topic's window title>
dialog_help() {
  local rec
  rec=$(record "$1")
  QV_MESSAGE_RECORD="$(rel "$rec")" QV_OPEN_DOCUMENT="${3:+$(rel "$3")}" QV_RUN_COMMANDS="$2" \
    QV_SAVE_WINDOW="$(rel "$work")/$1.png" QV_QUIT_AFTER_PAINT=1 \
    timeout "${e2e_run_limit:-120}" "$(rel "$designer")" "$(rel "$work/Sample/Sample.QVP")" \
    2>"$work/stderr-$1" || fail "the designer ($1) ended with $?: $(cat "$work/stderr-$1")"
  expect_messages "$rec"
  expect_help_shown "$(help_picture "$work/$1.png" "$5")"
  grep -q "^dialog [0-9]* [0-9]* [0-9]* $4\$" "$work/$1.png.txt" ||
    fail "\"$4\" was not left waiting under its help: $(grep '^dialog' "$work/$1.png.txt")"
}
dialog_help newlayout "57600 9" "" "New Quorvane Layout" "Quorvane Designer Help: Layouts"
dialog_help addblock "32900 9" "$work/Sample/Layout1.QVL" "Add Block of Turbines" \
  "Quorvane Designer Help: Blocks, lines, numbers and separation"
dialog_help noise "905 9" "$work/Sample/Layout1.QVL" "Noise Calculation" \
  "Quorvane Designer Help: Noise calculation"

# The ZVI program: Edit > Run Data, then the sheet's Help on its first page.
from_tools zvi QvSightR5 912 "$work/Sample/ZVI/ZSMP001.QVZ" "32773 9"
expect_messages "$work/record-zvi-QvDesignR5"
expect_messages "$work/record-zvi-QvSightR5"
expect_help_shown "$(help_picture "$work/zvi-QvSightR5.png" "Quorvane ZVI Help: ZVI parameters and display")"
grep -q '^dialog [0-9]* [0-9]* [0-9]* ZVI Parameters$' "$work/zvi-QvSightR5.png.txt" ||
  fail "the run-data sheet was not left waiting under its help"
# The shadow flicker and the 3D program the same way: their sheets ask the one help route
# of the tools for their pages' topics.
from_tools flicker QvShadeR5 914 "$work/Sample/ShadowFlicker/KSMP001.QVK" "32778 9"
expect_messages "$work/record-flicker-QvDesignR5"
expect_messages "$work/record-flicker-QvShadeR5"
expect_help_shown "$(help_picture "$work/flicker-QvShadeR5.png" "Shadow Flicker Help: Shadow flicker run data")"
grep -q '^dialog [0-9]* [0-9]* [0-9]* Shadow Flicker Run Data$' "$work/flicker-QvShadeR5.png.txt" ||
  fail "the flicker's run-data sheet was not left waiting under its help"
e2e_run_limit=300 from_tools scene QvSceneR5 918 "$work/Sample/Quorvane3D/3SMP001.qv3" "32772 9"
expect_messages "$work/record-scene-QvDesignR5"
expect_messages "$work/record-scene-QvSceneR5"
expect_help_shown "$(help_picture "$work/scene-QvSceneR5.png" "Quorvane 3D Help: 3D run data and preferences")"
grep -q '^dialog [0-9]* [0-9]* [0-9]* Quorvane 3D Run Data$' "$work/scene-QvSceneR5.png.txt" ||
  fail "the 3D run-data sheet was not left waiting under its help: $(grep '^dialog' "$work/scene-QvSceneR5.png.txt")"
# Three tools at once, each on its sample run: Edit > Run Data, then the sheet's Help on its
# first page.
for tool in QvDesignR5 QvGainR5 QvPlaceR5 QvEchoR5; do record "tools-$tool" > /dev/null; done
rec="$(rel "$work")/record-tools-%p"
QV_MESSAGE_RECORD="$rec" \
  QV_OPEN_DOCUMENT="QvGainR5=$(rel "$work/Sample/EnergyYield/YSMP001.QVY");QvPlaceR5=$(rel "$work/Sample/Optimisation/OSMP001.QVO");QvEchoR5=$(rel "$work/Sample/Radar/SMP01.QVD")" \
  QV_RUN_COMMANDS="QvDesignR5=901 902 917;QvGainR5=32772 9;QvPlaceR5=32772 9;QvEchoR5=32773 9" \
  QV_SAVE_WINDOW="$(rel "$work")/tools-%p.png" QV_QUIT_AFTER_PAINT=1 \
  timeout "${e2e_run_limit:-120}" "$(rel "$designer")" "$(rel "$work/Sample/Sample.QVP")" \
  2>"$work/stderr-tools" || fail "the designer starting the tools ended with $?: $(cat "$work/stderr-tools")"
for tool in QvDesignR5 QvGainR5 QvPlaceR5 QvEchoR5; do expect_messages "$work/record-tools-$tool"; done
while IFS='|' read -r tool help sheet; do
  expect_help_shown "$(help_picture "$work/tools-$tool.png" "$help")"
  grep -q "^dialog [0-9]* [0-9]* [0-9]* $sheet\$" "$work/tools-$tool.png.txt" ||
    fail "$tool's run-data sheet was not left waiting under its help"
done <<'TOPICS'
QvGainR5|Quorvane Yield Help: Energy Yield Parameters|Energy Yield Parameters
QvPlaceR5|Optimisation Help: Optimisation Parameters|Optimisation Parameters
QvEchoR5|Quorvane Radar Help: Radar parameters and display|Radar Parameters
TOPICS
echo "Help end-to-end test passed"
