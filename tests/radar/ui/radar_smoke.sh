#!/usr/bin/env bash
# The radar program started as a process of its own, offscreen, against a running
# designer with the sample project open, in a user settings scope of its own.
#   radar_smoke.sh <QvDesignR5> <QvEchoR5> <staged data folder>
set -u
designer=$1
radar=$2
data=$3
. "$(dirname "${BASH_SOURCE[0]}")/../../support/smoke.sh"
# A project the radar program has not been used with yet.
rm -rf "$work/Sample/Radar"

expect_refused_alone "$radar" -qx 'Project must be opened first\\n'
start_designer_on_sample
expect_module_folders_made "$radar" Radar radar

# A tool keeps to no single instance: beside a running one, a second start runs in full
# (it makes the Results folder again).
objects=$(ls "$sockets" | grep -c '^{')
QV_MESSAGE_RECORD="$work/record-other" "$radar" >/dev/null 2>&1 &
other=$!
# Up once its run document has registered.
for _ in $(seq 300); do
  [ "$(ls "$sockets" 2>/dev/null | grep -c '^{')" -gt "$objects" ] && break
  sleep 0.1
done
rm -rf "$work/Sample/Radar/Results"
QV_MESSAGE_RECORD="$work/record-3" QV_QUIT_AFTER_PAINT=1 timeout 60 "$radar"
rc=$?
[ $rc -eq 0 ] || fail "a start beside another ended with $rc"
[ -d "$work/Sample/Radar/Results" ] || fail "a start beside another did not run"
kill -0 "$other" 2>/dev/null || fail "the first radar program did not keep running"
kill -9 "$other"
wait "$other" 2>/dev/null
other=

expect_automation_start_refused "$radar" QvEcho
echo "radar smoke test passed"
