#!/usr/bin/env bash
# The ZVI program started as a process of its own, offscreen, against a running designer
# with the sample project open, in a user settings scope of its own.
#   zvi_smoke.sh <QvDesignR5> <QvSightR5> <staged data folder>
set -u
designer=$1
zvi=$2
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
rm -rf "$work/Sample/ZVI"

# Without a designer the program ends at once with its message.
QV_MESSAGE_RECORD="$work/record-alone" timeout 60 "$zvi"
rc=$?
[ $rc -eq 1 ] || fail "a start without the designer ended with $rc"
grep -qx 'Project must be opened first\\n' "$work/record-alone" ||
  fail "a start without the designer did not say why"

QV_MESSAGE_RECORD="$work/record-designer" "$designer" "$work/Sample/Sample.QVP" >/dev/null 2>&1 &
hub=$!
for _ in $(seq 300); do
  [ -f "$work/Sample/Sample.QP\$" ] && [ -n "$(ls -A "$XDG_RUNTIME_DIR/quorvane-automation" 2>/dev/null)" ] && break
  sleep 0.1
done
[ -f "$work/Sample/Sample.QP\$" ] || fail "the designer did not open the project"

# The first start makes ZVI and ZVI/Results and says so once; the second says nothing.
for n in 1 2; do
  QV_MESSAGE_RECORD="$work/record-$n" QV_QUIT_AFTER_PAINT=1 timeout 60 "$zvi"
  rc=$?
  [ $rc -eq 0 ] || fail "ZVI start $n ended with $rc"
done
[ -d "$work/Sample/ZVI/Results" ] || fail "no module folders in the project"
[ "$(grep -c '^This appears to be the first time that ZVI has' "$work/record-1")" = 1 ] ||
  fail "the first start did not say it made the folders"
[ ! -s "$work/record-2" ] || fail "the second start said something"

# An automation start is refused even with the designer there.
QV_MESSAGE_RECORD="$work/record-server" timeout 60 "$zvi" /Embedding
rc=$?
[ $rc -eq 1 ] || fail "an automation start ended with $rc"
grep -qx 'QvSight must already be running\\n' "$work/record-server" ||
  fail "an automation start was not refused"
echo "ZVI smoke test passed"
