#!/usr/bin/env bash
# The designer started as a program of its own, offscreen, in a user settings scope of
# its own, on a copy of the staged sample project.
#   designer_smoke.sh <QvDesignR5> <staged data folder>
set -u
exe=$1
data=$2
work=$(mktemp -d)
first=
cleanup() {
  [ -n "$first" ] && kill -9 "$first" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/record" ] && sed 's/^/  message: /' "$work/record" >&2
  exit 1
}

export QT_QPA_PLATFORM=offscreen
export QV_USER_CONFIG_DIR="$work/user"
# The project document registers for other programs: in a folder of this test's own.
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
unset QV_MACHINE_CONFIG_DIR
export QV_MESSAGE_SCRIPT="$work/script"
export QV_MESSAGE_RECORD="$work/record"
printf 'OK\n' > "$QV_MESSAGE_SCRIPT"
cp -r "$data/Sample" "$work/Sample"

# The first start takes the installation over, opens the project, draws and ends.
QV_QUIT_AFTER_PAINT=1 timeout 60 "$exe" "$work/Sample/Sample.QVP"
rc=$?
[ $rc -eq 0 ] || fail "first start ended with $rc"
[ "$(grep -c '^Checking installation registry settings$' "$work/record")" = 1 ] ||
  fail "the installation check was not recorded once"
[ -f "$work/Sample/Sample.QP\$" ] || fail "no working copy of the project"

# While a designer runs, a second start of the same user ends at once.
"$exe" > /dev/null 2>&1 &
first=$!
# Its project document registers once its window exists.
for _ in $(seq 300); do
  [ -n "$(ls -A "$XDG_RUNTIME_DIR/quorvane-automation" 2>/dev/null)" ] && break
  sleep 0.1
done
[ -n "$(ls -A "$XDG_RUNTIME_DIR/quorvane-automation" 2>/dev/null)" ] ||
  fail "the first designer did not come up"
# Without the quit hook a designer that ran in full would never end by itself.
timeout 20 "$exe"
rc=$?
[ $rc -eq 0 ] || fail "second start ended with $rc: it did not end at once"
kill -0 "$first" 2>/dev/null || fail "the first designer did not keep running"

# A killed designer leaves its socket behind; the next start runs all the same.
kill -9 "$first"
wait "$first" 2>/dev/null
first=
start=$(date +%s%N)
QV_QUIT_AFTER_PAINT=1 timeout 60 "$exe"
rc=$?
took=$(( ($(date +%s%N) - start) / 1000000 ))
[ $rc -eq 0 ] || fail "start after the kill ended with $rc"
[ $took -ge 2000 ] || fail "start after the kill took only $took ms: it did not run"
[ "$(grep -c '^Checking installation registry settings$' "$work/record")" = 1 ] ||
  fail "the installation was taken over again"
echo "designer smoke test passed"
