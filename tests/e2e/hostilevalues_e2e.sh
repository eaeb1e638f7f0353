#!/usr/bin/env bash
# Run files that hold a number no field can hold (not a number, an infinity, a count
# beyond its field, a time zone a day away), opened in each program as a planner opens them:
# the designer's layout and project on its start, each tool's run file from the designer's
# Tools menu (the photomontage's too, once its start-up dialog is answered, and its
# viewpoints file through its File menu). Each file is refused with one message that names
# it and quotes the line (the designer adds that the layout did not open), the designer says
# nothing of the tools' files, and no file of the sample changes.
#   hostilevalues_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"
first_start
# The sample's files, but for the designer's working copy of the project (*.QP$).
sums() { (cd "$work/Sample" && find . -type f ! -name '*$' -exec md5sum {} + | sort); }
sums > "$work/sums-before"

# A copy of the good file, <name> in the folder Hostile beside it (so that no program meets
# it among the runs of its own folder), with the first line of the key holding the value;
# prints the copy's path. The new line itself is left in $work/line-<name>.
#   hostile <good file> <key> <value> <name>
hostile() {
  local good=$1 key=$2 value=$3 copy
  mkdir -p "$(dirname "$good")/Hostile"
  copy="$(dirname "$good")/Hostile/$4"
  sed -E "0,/^$key=/s/^($key= *)[^ \r]+/\1$value/" "$good" > "$copy"
  grep -m1 "^$key=" "$copy" | tr -d '\r' > "$work/line-$4"
  cmp -s "$good" "$copy" && fail "$4 holds the same $key as $(basename "$good")"
  echo "$copy"
}

# The record holds one message per file, in order, each naming it and quoting its line.
#   expect_refused <record> <file>...
expect_refused() {
  local rec=$1 n=0 file line
  shift
  [ "$(wc -l < "$rec")" -eq $# ] || fail "$(basename "$rec") holds not one message per file: $(cat "$rec")"
  for file in "$@"; do
    n=$((n + 1))
    line=$(cat "$work/line-$(basename "$file")")
    sed -n "${n}p" "$rec" | grep -qF "$(basename "$file")" ||
      fail "message $n of $(basename "$rec") does not name $(basename "$file")"
    sed -n "${n}p" "$rec" | grep -qF "$line" ||
      fail "message $n of $(basename "$rec") does not quote: $line"
  done
}

# The designer opens a layout whose house has a window of no width.
layout=$(hostile "$work/Sample/Layout1.QVL" Width nan Bad1.QVL)
rec=$(record designer)
QV_MESSAGE_RECORD="$(rel "$rec")" QV_OPEN_DOCUMENT="$(rel "$layout")" QV_QUIT_AFTER_PAINT=1 \
  timeout 90 "$(rel "$designer")" "$(rel "$work/Sample/Sample.QVP")" 2>"$work/stderr-designer" ||
  fail "the designer ended with $?: $(cat "$work/stderr-designer")"
# The reader's message, then the designer's own that the layout did not open.
[ "$(sed -n 2p "$rec")" = "Error opening $layout" ] || fail "the designer did not say it could not open $layout"
sed -i 2d "$rec"
expect_refused "$rec" "$layout"

# The designer started on a project whose time zone is a day and more away: the reader's
# one message, naming the file, and no project opened.
project=$(hostile "$work/Sample/Sample.QVP" TimeZone 1e308 Bad1.QVP)
rec=$(record project)
QV_MESSAGE_RECORD="$(rel "$rec")" QV_QUIT_AFTER_PAINT=1 \
  timeout 90 "$(rel "$designer")" "$(rel "$project")" 2>"$work/stderr-project" ||
  fail "the designer ended with $?: $(cat "$work/stderr-project")"
expect_refused "$rec" "$project"
grep -qF "This is not a project file or it has been corrupted." "$rec" ||
  fail "the designer's refusal of $project does not begin with the reader's text"
[ ! -e "${project%.QVP}.QP\$" ] || fail "the designer made a working copy of the refused project"

# The tool's saved window draws nothing of a refused file: no text, line or symbol in the
# view below the tool bar.
#   expect_nothing_drawn <tool>
expect_nothing_drawn() {
  [ "$(pixels "$work/hostile-$1.png" count 30 80 570 560 dark)" = 0 ] ||
    fail "$1 draws something of the file it refused"
}

# Each tool opens its file on its start, with the sample's layout open in the designer,
# after the commands given (answers to its start-up's dialogs). A tool that shows a file
# of its own between runs (the photomontage its viewpoints file) is not looked at for an
# empty view.
designer_layout="$work/Sample/Layout1.QVL"
#   tool_refuses <program> <Tools menu id> <good file> <key> <value> [<commands> <own view>]
tool_refuses() {
  local tool=$1 good=$3 bad
  bad=$(hostile "$good" "$4" "$5" "Bad1.${good##*.}")
  from_tools "hostile" "$tool" "$2" "$bad" "${6:-}"
  expect_messages "$work/record-hostile-QvDesignR5"
  expect_refused "$work/record-hostile-$tool" "$bad"
  [ -n "${7:-}" ] || expect_nothing_drawn "$tool"
  rm -r "$(dirname "$bad")"
}
tool_refuses QvEchoR5 917 "$work/Sample/Radar/SMP01.QVD" Pitch -inf
tool_refuses QvSightR5 912 "$work/Sample/ZVI/ZSMP001.QVZ" ViewHeight nan
tool_refuses QvStreamR5 903 "$work/Sample/ZedeRazo/FSMP001.QVF" NoOfWEPoints -1
tool_refuses QvShadeR5 914 "$work/Sample/ShadowFlicker/KSMP001.QVK" TurbineDiameter nan
tool_refuses QvPlaceR5 902 "$work/Sample/Optimisation/OSMP001.QVO" Temperature 1e999
tool_refuses QvGainR5 901 "$work/Sample/EnergyYield/YSMP001.QVY" Temperature inf
tool_refuses QvMastR5 906 "$work/Sample/WindData/WSMP001.QVW" NoOfSectors 2147483647
# The photomontage first asks how to show the sample's viewpoints file: "No wire frame".
printf '3957 1\n' > "$work/wire-values"
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/wire-values")" \
  tool_refuses QvMontageR5 913 "$work/Sample/Photomontage/SMP01.QVV" BladeAngle nan 1 own
# A whole-number field holds no "nan" either.
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/wire-values")" \
  tool_refuses QvMontageR5 913 "$work/Sample/Photomontage/SMP01.QVV" BladeRandom nan 1 own
# Counts beyond the records that follow them, in the run and in its nested viewpoint
# set: refused at the count's line, with no default viewpoint made up in the set's place.
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/wire-values")" \
  tool_refuses QvMontageR5 913 "$work/Sample/Photomontage/SMP01.QVV" NoOfViewPoints -1 1 own
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/wire-values")" \
  tool_refuses QvMontageR5 913 "$work/Sample/Photomontage/SMP01.QVV" NoOfLocators 2147483647 1 own
# The photomontage's File > Open Viewpoints File on a viewpoint looking 1e30 degrees round
# (no layout open in the designer: with one, the view then says that the default
# viewpoint's turbine size stands in for the layout's).
vpt=$(hostile "$work/Sample/Photomontage/SMP01.VPT" ViewDirection 1e30 Bad1.VPT)
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/wire-values")" designer_layout= \
  from_tools "hostile" QvMontageR5 913 "" "1 32845" "$(rel "$vpt")"
expect_messages "$work/record-hostile-QvDesignR5"
expect_refused "$work/record-hostile-QvMontageR5" "$vpt"
rm -r "$(dirname "$vpt")"
rm -r "$(dirname "$layout")"

# The contour viewer, on a contour of fewer than no points. Its refusals name the file
# and what is wrong with it, as its other refusals do.
sed '8s/^ *[0-9]*/        -2/' "$work/Sample/Contours/SampleHill.CTH" > "$work/Sample/Contours/Bad1.CTH"
cmp -s "$work/Sample/Contours/SampleHill.CTH" "$work/Sample/Contours/Bad1.CTH" &&
  fail "Bad1.CTH is the sample's contour file"
from_tools "hostile" QvIsolineR5 911 "$work/Sample/Contours/Bad1.CTH" ""
expect_messages "$work/record-hostile-QvDesignR5"
rec="$work/record-hostile-QvIsolineR5"
[ "$(wc -l < "$rec")" -eq 1 ] && grep -q "Bad1.CTH" "$rec" &&
  grep -q "holds a number no contour can have" "$rec" ||
  fail "the contour viewer did not refuse Bad1.CTH with one message saying why: $(cat "$rec")"
expect_nothing_drawn QvIsolineR5
rm -f "$work/Sample/Contours/Bad1.CTH"

# Files a program makes on its first start in the project (the photomontage's local
# display profiles) are no change to the sample's.
sums | awk 'NR == FNR { before[$2] = 1; next } $2 in before' "$work/sums-before" - > "$work/sums-after"
cmp -s "$work/sums-before" "$work/sums-after" ||
  fail "files of the sample changed: $(diff "$work/sums-before" "$work/sums-after")"
echo "hostile values end-to-end test passed"
