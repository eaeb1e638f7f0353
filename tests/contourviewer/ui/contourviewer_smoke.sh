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
work=$(mktemp -d)
hub=
cleanup() {
  [ -n "$hub" ] && kill -9 "$hub" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  for r in "$work"/record*; do [ -f "$r" ] && sed "s|^|  $(basename "$r"): |" "$r" >&2; done
  exit 1
}
sockets="$work/run/quorvane-automation"
wait_for_designer() {
  for _ in $(seq 300); do
    [ -n "$(ls -A "$sockets" 2>/dev/null)" ] && [ -z "${1:-}" -o -f "${1:-}" ] && return 0
    sleep 0.1
  done
  return 1
}
stop_designer() {
  kill "$hub" 2>/dev/null
  wait "$hub" 2>/dev/null
  hub=
  rm -rf "$sockets"
}

export QT_QPA_PLATFORM=offscreen
export QV_USER_CONFIG_DIR="$work/user"
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
unset QV_MACHINE_CONFIG_DIR
export QV_MESSAGE_SCRIPT="$work/script"
printf 'OK\nOK\nOK\n' > "$QV_MESSAGE_SCRIPT"
cp -r "$data/Sample" "$work/Sample"
printf 'not a contour file\r\n' > "$work/Sample/hills.CTH"

QV_MESSAGE_RECORD="$work/record-alone" timeout 60 "$viewer"
rc=$?
[ $rc -eq 1 ] || fail "a start without the designer ended with $rc"
grep -q 'Contour Viewer can only be started from Quorvane' "$work/record-alone" ||
  fail "a start without the designer did not say why"

QV_MESSAGE_RECORD="$work/record-designer-empty" "$designer" >/dev/null 2>&1 &
hub=$!
wait_for_designer || fail "the designer without a project did not register"
QV_MESSAGE_RECORD="$work/record-no-project" QV_QUIT_AFTER_PAINT=1 timeout 60 "$viewer"
rc=$?
[ $rc -eq 0 ] || fail "the contour viewer without a project ended with $rc"
[ ! -s "$work/record-no-project" ] || fail "the start without a project said something"
stop_designer

QV_MESSAGE_RECORD="$work/record-designer" "$designer" "$work/Sample/Sample.QVP" >/dev/null 2>&1 &
hub=$!
wait_for_designer "$work/Sample/Sample.QP\$" || fail "the designer did not open the project"
before=$(cd "$work/Sample" && find . | sort)

# A file named on the command line is never opened: reading this one would say so.
QV_MESSAGE_RECORD="$work/record-1" QV_QUIT_AFTER_PAINT=1 timeout 60 "$viewer" \
  "$work/Sample/hills.CTH" QUICKTOUR.RUN
rc=$?
[ $rc -eq 0 ] || fail "the contour viewer ended with $rc"
[ ! -s "$work/record-1" ] || fail "the start said something"
after=$(cd "$work/Sample" && find . | sort)
[ "$before" = "$after" ] || fail "the start changed the project's folders"
echo "contour viewer smoke test passed"
