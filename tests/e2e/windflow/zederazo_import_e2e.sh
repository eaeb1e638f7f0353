#!/usr/bin/env bash
# A wind-flow run imported from a WindSim result folder as a planner makes it: the designer
# starts the wind-flow program from its Tools menu on the sample project, File > New, the
# WindSim choice, the wizard's files, Initialise, a generated run name, Convert and Finish.
# The run file, its speed-up grid and its listing are written and the run is open; a
# dtm.log without its row count and a velocity file cut short stop the wizard with their
# message, and Cancel leaves no run.
#   zederazo_import_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
designer_layout="$work/Sample/Layout1.QVL"
first_start

# File > New, the WindSim choice and OK; the dtm.log Browse, the velocity files' Browse,
# Initialise, Next; the output page's Browse (Yes: the generated name), Next; Convert.
wizard="57600,3653,1,3812,3802,3803,12324,3822,12324,12324"
# The same with the choice typed into the New File Options and the run's title into the
# output page before its Next (one block of values per button pressed in a dialog).
typed="57600,1,3812,3802,3803,12324,3822,12324,12324"
printf '%s\n' "3653 1" - - - - - - "3823 WindSim hill import" > "$work/values"
# The folder lies in the sample copy; its files are chosen by their relative paths.
windsim() {
  rm -rf "$work/Sample/WindSim"
  python3 "$e2e_dir/windflow/windsimfolder.py" "$work/Sample/WindSim/Hill" "$@" > "$work/velocities" ||
    fail "the WindSim folder was not written"
  { rel "$work/Sample/WindSim/Hill/dtm/dtm.log"
    while read -r v; do rel "$v"; done < "$work/velocities"
    echo Cancel; } > "$work/choices"
}
# A run of the wizard with its commands and message answers.
#   import_run <name> <commands> <answers...>
import_run() {
  local name=$1 commands=$2
  shift 2
  printf '%s\n' "$@" > "$work/answers-$name"
  QV_MESSAGE_SCRIPT="QvStreamR5=$(rel "$work/answers-$name");$(rel "$QV_MESSAGE_SCRIPT")" \
    QV_CONTROL_VALUES="${values:+QvStreamR5=$(rel "$values")}" \
    from_tools "$name" QvStreamR5 903 "" "$commands" "$(cat "$work/choices")"
  expect_messages "$work/record-$name-QvDesignR5"
}
results="$work/Sample/ZedeRazo/Results"
values=
before=$(ls "$results" 2>/dev/null | sort)

# A dtm.log without antall_elementy: Initialise lists the fault, the page cannot be left.
windsim norows
import_run norows "57600,3653,1,3812,3802,3803,12324,2" OK OK
rec="$work/record-norows-QvStreamR5"
grep -q '^Error scanning dtm.log file - cannot proceed:\\n\\nLine containing antall_elementy (number of y elements) not found.' "$rec" ||
  fail "Initialise did not list the missing antall_elementy line"
grep -qx 'The grid region has not been initialised.' "$rec" || fail "Next left an uninitialised region"
[ "$(wc -l < "$rec")" = 2 ] || fail "the run without rows said more than its two messages"
[ ! -e "$work/Sample/ZedeRazo/FSMP002.QVF" ] || fail "a cancelled wizard left a run file"

# The third velocity file cut short: Convert says so and Finish stays away; Cancel.
windsim short
import_run short "$wizard,2" OK OK Yes OK
rec="$work/record-short-QvStreamR5"
third=$(sed -n 3p "$work/velocities")
grep -qF "Error - unexpected end of WindSim file :\\n\\n$(rel "$third")" "$rec" ||
  grep -qF "Error - unexpected end of WindSim file :\\n\\n$third" "$rec" ||
  fail "Convert did not name the velocity file cut short"
[ ! -e "$work/Sample/ZedeRazo/FSMP002.QVF" ] || fail "a failed conversion left a run file"
[ "$(ls "$results" 2>/dev/null | sort)" = "$before" ] || fail "a failed conversion left result files"

# The whole folder: the two information texts of Initialise and the name question, then
# the run written and opened.
windsim
values="$work/values" import_run windsim "$typed,12325" OK OK Yes
rec="$work/record-windsim-QvStreamR5"
[ "$(wc -l < "$rec")" = 3 ] || fail "the import said more than Initialise's texts and the question"
sed -n 1p "$rec" | grep -q '^The WindSim data has a regional extent \\nfrom   410500.0 West to  ' ||
  fail "Initialise's first text is not the data region"
sed -n 1p "$rec" | grep -qF 'There are 21 x 17 points, giving a total of 357 points.\n\nThere are 4 directions and 2 heights' ||
  fail "Initialise's first text does not count the points, directions and heights"
sed -n 2p "$rec" | grep -q '^The data grid will be interpolated to a square cell based on the rounded minimum cell size.' ||
  fail "Initialise's second text is not the output grid"
sed -n 3p "$rec" | grep -qx 'Generate next Wind Flow file name?' || fail "the output page did not offer the name"
run="$work/Sample/ZedeRazo/FSMP002.QVF"
[ -f "$run" ] || fail "no run file FSMP002.QVF"
[ -f "$results/FSMP002.FTV" ] && [ -f "$results/FSMP002.FRF" ] || fail "no speed-up grid or listing"
tr -d '\r' < "$run" | grep -qx 'Title= *WindSim hill import' || fail "the run's title is not the one typed"
python3 "$e2e_dir/windflow/zederazo_import.py" "$run" "$results/FSMP002.FTV" "$results/FSMP002.FRF" \
  "$work/windsim-QvStreamR5.png" "$(sed -n 2p "$rec")" || fail "the imported run is not as the folder says"
echo "Wind flow import end-to-end test passed"
