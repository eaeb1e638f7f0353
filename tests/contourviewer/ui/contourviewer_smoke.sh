#!/usr/bin/env bash
# The contour viewer started as a process of its own, offscreen: refused without a running
# designer; beside a designer with no project it still starts; beside one with the sample
# project open it starts empty even when the command line names a contour file, paints
# and ends without a message, leaving the project's folders as they were.
#   contourviewer_smoke.sh <QvDesignR5> <QvIsolineR5> <staged data folder>
set -u
designer=$1
viewer=$2
data=$3
. "$(dirname "${BASH_SOURCE[0]}")/../../support/smoke.sh"
printf 'not a contour file\r\n' > "$work/Sample/hills.CTH"

expect_refused_alone "$viewer" -q 'Contour Viewer can only be started from Quorvane'

QV_MESSAGE_RECORD="$work/record-designer-empty" "$designer" >/dev/null 2>&1 &
hub=$!
wait_for_designer || fail "the designer without a project did not register"
QV_MESSAGE_RECORD="$work/record-no-project" QV_QUIT_AFTER_PAINT=1 timeout 60 "$viewer"
rc=$?
[ $rc -eq 0 ] || fail "the contour viewer without a project ended with $rc"
[ ! -s "$work/record-no-project" ] || fail "the start without a project said something"
kill "$hub" 2>/dev/null
wait "$hub" 2>/dev/null
hub=
rm -rf "$sockets"

start_designer_on_sample
# A file named on the command line is never opened: reading this one would say so.
expect_quiet_start "the contour viewer" "$viewer" "$work/Sample/hills.CTH" QUICKTOUR.RUN
echo "contour viewer smoke test passed"
