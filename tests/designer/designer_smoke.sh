#!/usr/bin/env bash
# The designer started as a program of its own, offscreen, in a user settings scope of
# its own, on a copy of the staged sample project.
#   designer_smoke.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../support/smoke.sh"
# One record for every start, and one answer.
export QV_MESSAGE_RECORD="$work/record"
printf 'OK\n' > "$QV_MESSAGE_SCRIPT"

# The first start takes the installation over, opens the project, draws and ends.
QV_QUIT_AFTER_PAINT=1 timeout 60 "$designer" "$work/Sample/Sample.QVP"
rc=$?
[ $rc -eq 0 ] || fail "first start ended with $rc"
[ "$(grep -c '^Checking installation registry settings$' "$work/record")" = 1 ] ||
  fail "the installation check was not recorded once"
[ -f "$work/Sample/Sample.QP\$" ] || fail "no working copy of the project"

# While a designer runs, a second start of the same user ends at once.
"$designer" > /dev/null 2>&1 &
other=$!
# Its project document registers once its window exists.
wait_for_designer || fail "the first designer did not come up"
# Without the quit hook a designer that ran in full would never end by itself.
timeout 20 "$designer"
rc=$?
[ $rc -eq 0 ] || fail "second start ended with $rc: it did not end at once"
kill -0 "$other" 2>/dev/null || fail "the first designer did not keep running"

# A killed designer leaves its socket behind; the next start runs all the same.
kill -9 "$other"
wait "$other" 2>/dev/null
other=
start=$(date +%s%N)
# With the start-up's own pause behind the splash, which only a start that runs waits out.
QV_NO_SPLASH= QV_QUIT_AFTER_PAINT=1 timeout 60 "$designer"
rc=$?
took=$(( ($(date +%s%N) - start) / 1000000 ))
[ $rc -eq 0 ] || fail "start after the kill ended with $rc"
[ $took -ge 2000 ] || fail "start after the kill took only $took ms: it did not run"
[ "$(grep -c '^Checking installation registry settings$' "$work/record")" = 1 ] ||
  fail "the installation was taken over again"
echo "designer smoke test passed"
