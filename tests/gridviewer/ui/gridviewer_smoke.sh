#!/usr/bin/env bash
# The grid viewer started as a process of its own, offscreen: refused without a running
# designer, and beside one with the sample project open it starts, paints and ends
# without a message, leaving the project's folders as they were.
#   gridviewer_smoke.sh <QvDesignR5> <QvMeshR5> <staged data folder>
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

export QT_QPA_PLATFORM=offscreen
export QV_USER_CONFIG_DIR="$work/user"
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
unset QV_MACHINE_CONFIG_DIR
export QV_MESSAGE_SCRIPT="$work/script"
printf 'OK\nOK\nOK\n' > "$QV_MESSAGE_SCRIPT"
cp -r "$data/Sample" "$work/Sample"

QV_MESSAGE_RECORD="$work/record-alone" timeout 60 "$viewer"
rc=$?
[ $rc -eq 1 ] || fail "a start without the designer ended with $rc"
grep -q 'Grid Viewer can only be started from Quorvane' "$work/record-alone" ||
  fail "a start without the designer did not say why"

QV_MESSAGE_RECORD="$work/record-designer" "$designer" "$work/Sample/Sample.QVP" >/dev/null 2>&1 &
hub=$!
for _ in $(seq 300); do
  [ -f "$work/Sample/Sample.QP\$" ] && [ -n "$(ls -A "$XDG_RUNTIME_DIR/quorvane-automation" 2>/dev/null)" ] && break
  sleep 0.1
done
[ -f "$work/Sample/Sample.QP\$" ] || fail "the designer did not open the project"
before=$(cd "$work/Sample" && find . | sort)

QV_MESSAGE_RECORD="$work/record-1" QV_QUIT_AFTER_PAINT=1 timeout 60 "$viewer"
rc=$?
[ $rc -eq 0 ] || fail "the grid viewer ended with $rc"
[ ! -s "$work/record-1" ] || fail "the start said something"
after=$(cd "$work/Sample" && find . | sort)
[ "$before" = "$after" ] || fail "the start changed the project's folders"
echo "grid viewer smoke test passed"
