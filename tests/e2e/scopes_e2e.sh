#!/usr/bin/env bash
# Two designers of one user side by side, as two planners (or two test runs) have them:
# one runtime folder, two settings folders, each with its own data folder and copy of the
# sample. The tools each designer starts (with its environment, as its Tools menu does)
# find that designer only and change only its project; a second start of a settings scope
# brings its running designer to the front and ends at once, saying nothing, unless
# MultiInstance is "YES".
#   scopes_e2e.sh <QvDesignR5> <staged data folder>    (on an X server: tests/support/xvfb.sh)
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"
# Real windows, so that their stacking shows which designer is in front.
export QT_QPA_PLATFORM=xcb
radar="$(dirname "$designer")/QvEchoR5"
project_object="{211986A2-8CB3-FA50-BB53-D816194E116B}"

# The second scope: settings, data and sample of its own, the same runtime folder.
userB="$work/userB"
cp -r "$data/Sample" "$work/SampleB"
rm -rf "$work/Sample/Radar/Results" "$work/SampleB/Radar/Results"
scope_b=(QV_USER_CONFIG_DIR="$userB" QV_USER_DATA_DIR="$work/dataB")
socketsB=$(scope_folder "$userB")
[ "$socketsB" != "$sockets" ] || fail "two settings folders gave one automation folder"

# Every file of a folder with its checksum.
listing() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 md5sum); }
# The top-level window of a process that has a title.
window_of() { xdotool search --all --pid "$1" --name 'Quorvane Designer' 2>/dev/null | head -1; }
# 0 when the first window is above the second (xwininfo lists the topmost first).
above() {
  local order
  order=$(xwininfo -root -children | awk '{ print $1 }' | grep -n -i -x -e "$(printf '0x%x' "$1")" \
    -e "$(printf '0x%x' "$2")" | cut -d: -f2)
  [ "$(echo "$order" | head -1)" = "$(printf '0x%x' "$1")" ]
}

# Designer A on the sample and designer B on its copy with its layout open, started
# together.
QV_MESSAGE_RECORD="$(rel "$work/record-A")" "$(rel "$designer")" "$(rel "$work/Sample/Sample.QVP")" \
  >/dev/null 2>&1 &
hub=$!
env "${scope_b[@]}" QV_MESSAGE_RECORD="$(rel "$work/record-B")" \
  QV_OPEN_DOCUMENT="QvDesignR5=$(rel "$work/SampleB/Layout1.QVL")" \
  "$(rel "$designer")" "$(rel "$work/SampleB/Sample.QVP")" >/dev/null 2>&1 &
other=$!
wait_for_designer "$work/Sample/Sample.QP\$" || fail "designer A did not open its project"
for _ in $(seq 300); do
  [ -S "$socketsB/$project_object" ] && [ -f "$work/SampleB/Sample.QP\$" ] && break
  sleep 0.1
done
[ -S "$socketsB/$project_object" ] || fail "designer B did not register its project"
kill -0 "$hub" 2>/dev/null && kill -0 "$other" 2>/dev/null || fail "a designer ended beside the other"
expect_messages "$work/record-A" "Checking installation registry settings"
expect_messages "$work/record-B" "Checking installation registry settings"
for _ in $(seq 100); do
  winA=$(window_of "$hub")
  winB=$(window_of "$other")
  [ -n "$winA" ] && [ -n "$winB" ] && break
  sleep 0.1
done
[ -n "$winA" ] && [ -n "$winB" ] || fail "the designers showed no windows"

# A second start of the scope whose designer lies behind ends at once, says nothing and
# brings that designer to the front.
if above "$winA" "$winB"; then
  back=$winB front=$winA back_scope=("${scope_b[@]}")
else
  back=$winA front=$winB back_scope=(QV_USER_CONFIG_DIR="$QV_USER_CONFIG_DIR")
fi
rec=$(record second)
env "${back_scope[@]}" QV_MESSAGE_RECORD="$(rel "$rec")" timeout 20 "$(rel "$designer")" \
  >/dev/null 2>&1
rc=$?
[ $rc -eq 0 ] || fail "the second start ended with $rc"
expect_messages "$rec"
for _ in $(seq 50); do
  above "$back" "$front" && break
  sleep 0.1
done
above "$back" "$front" || fail "the second start did not bring its designer to the front"
kill -0 "$hub" 2>/dev/null && kill -0 "$other" 2>/dev/null ||
  fail "a designer ended at the second start"

# With MultiInstance "YES" a start beside designer A runs in full (it saves its window)
# and ends; designer A keeps its names, so its tools still find it below.
printf '[Software\\Kelmor\\QuorvaneR5\\CurrentVersion]\nMultiInstance=YES\n' \
  >> "$QV_USER_CONFIG_DIR/registry.txt"
rec=$(record multi)
QV_MESSAGE_RECORD="$(rel "$rec")" QV_QUIT_AFTER_PAINT=1 QV_SAVE_WINDOW="$(rel "$work/multi.png")" \
  timeout 60 "$(rel "$designer")" >/dev/null 2>&1
rc=$?
[ $rc -eq 0 ] || fail "a start with MultiInstance YES ended with $rc"
[ -f "$work/multi.png" ] || fail "a start with MultiInstance YES did not run in full"
expect_messages "$rec"

# A tool of each scope, as its designer's Tools menu starts it: each makes the results
# folder in its own project only, and nothing of the other project changes.
listing "$work/SampleB" > "$work/before-B"
rec=$(record radar-A)
QV_MESSAGE_RECORD="$(rel "$rec")" QV_QUIT_AFTER_PAINT=1 QV_SAVE_WINDOW="$(rel "$work/radar-A.png")" \
  timeout 60 "$(rel "$radar")" >/dev/null 2>&1
rc=$?
[ $rc -eq 0 ] || fail "the radar program of scope A ended with $rc"
expect_messages "$rec"
[ -d "$work/Sample/Radar/Results" ] || fail "the radar program of scope A did not use its project"
[ ! -e "$work/SampleB/Radar/Results" ] || fail "the radar program of scope A used B's project"
listing "$work/SampleB" | diff -q - "$work/before-B" >/dev/null ||
  fail "the radar program of scope A changed B's project"

listing "$work/Sample" > "$work/before-A"
rec=$(record radar-B)
env "${scope_b[@]}" QV_MESSAGE_RECORD="$(rel "$rec")" QV_QUIT_AFTER_PAINT=1 \
  QV_SAVE_WINDOW="$(rel "$work/radar-B.png")" timeout 60 "$(rel "$radar")" >/dev/null 2>&1
rc=$?
[ $rc -eq 0 ] || fail "the radar program of scope B ended with $rc"
expect_messages "$rec"
[ -d "$work/SampleB/Radar/Results" ] || fail "the radar program of scope B did not use its project"
listing "$work/Sample" | diff -q - "$work/before-A" >/dev/null ||
  fail "the radar program of scope B changed A's project"
[ -f "$work/radar-A.png" ] && [ -f "$work/radar-B.png" ] || fail "a radar program saved no window"
kill -0 "$hub" 2>/dev/null && kill -0 "$other" 2>/dev/null || fail "a designer ended with a tool"
echo "settings scopes end-to-end test passed"
