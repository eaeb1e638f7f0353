#!/usr/bin/env bash
# A designer killed (kill -9) while it saves a large layout leaves the old layout whole and
# a hidden partial temporary beside it that names the killed process; the next designer's
# open of that layout removes it, as a later save does, and leaves everything else there:
# the temporary of a process still running, another layout's, another user's.
#   designer_killedsave_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
exe=$(rel "$designer")
project=$(rel "$work/Sample/Sample.QVP")
site="$work/Sample"
layout="$site/Layout1.QVL"

# The sample layout with 20000 turbines on a grid inside the project's region: about 5.8 MB, so
# that the save lasts long enough to be caught even on a busy machine.
turbines=20000
read -r west south east north < <(sample region "$work/Sample/Sample.QVP")
python3 - "$layout" "$work/big.QVL" "${west%.*}" "${south%.*}" "${east%.*}" "${north%.*}" "$turbines" <<'EOF' ||
import sys
src, dst = sys.argv[1:3]
west, south, east, north = (int(v) for v in sys.argv[3:7])
text = open(src, 'rb').read().decode('latin-1')
head, rest = text.split('Section=                 TURBINES\r\n', 1)
rest = rest.split('\r\n', 1)[1]  # the old count
end = rest.index('[ENDLAYOUT]')
one = rest[:rest.index('[ENDLOCATION]\r\n') + len('[ENDLOCATION]\r\n')]
lines = one.split('\r\n')
def put(key, value):
    for i, l in enumerate(lines):
        if l.startswith(key + '='):
            lines[i] = l[:25] + str(value)
n, columns = int(sys.argv[7]), 200
step = min((east - west) // (columns + 2), (north - south) // (n // columns + 2))
records = []
for i in range(n):
    put('Ident', i + 1)
    put('Easting', west + step * (1 + i % columns))
    put('Northing', south + step * (1 + i // columns))
    records.append('\r\n'.join(lines))
out = head + 'Section=                 TURBINES\r\nNumber=                  %d\r\n' % n + ''.join(records) + rest[end:]
open(dst, 'wb').write(out.encode('latin-1'))
EOF
  fail "the large layout could not be made"
cp "$work/big.QVL" "$layout"
[ "$(sample locations "$layout" TURBINES | wc -l)" -eq $turbines ] || fail "the large layout holds not $turbines turbines"

# Starts the designer on the layout with File Information, OK and Save Layout, and kills it
# as soon as the save's temporary appears. Prints the temporary left; tries again (the old
# layout put back) when the save was done before the kill came, twenty times at most.
#   kill_during_save <name>
kill_during_save() {
  local rec
  rec=$(record "$1")
  QV_MESSAGE_RECORD=$(rel "$rec") QV_OPEN_DOCUMENT=$(rel "$layout") QV_RUN_COMMANDS="32801 1 57603" \
    python3 - "$exe" "$project" "$site" "$layout" "$work/big.QVL" <<'EOF'
import os, shutil, signal, subprocess, sys, time
exe, project, site, layout, big = sys.argv[1:6]
for attempt in range(20):
    before = set(os.listdir(site))
    p = subprocess.Popen([exe, project], stderr=subprocess.DEVNULL)
    started = time.time()
    while p.poll() is None and time.time() - started < 90:
        if any(n.startswith('.Layout1.QVL.') and n not in before for n in os.listdir(site)):
            os.kill(p.pid, signal.SIGKILL)
            break
    p.wait()
    left = [n for n in os.listdir(site) if n.startswith('.Layout1.QVL.') and n not in before]
    if p.returncode == -signal.SIGKILL and left:
        print(left[0], p.pid)
        sys.exit(0)
    shutil.copyfile(big, layout)
sys.exit(1)
EOF
}

read -r temp pid < <(kill_during_save killed) || fail "no designer was killed during its save"
[ "${temp#.Layout1.QVL.$pid-}" != "$temp" ] || fail "the temporary $temp does not name the killed designer $pid"
cmp -s "$layout" "$work/big.QVL" || fail "the kill during the save changed the layout"
tag=${temp#.Layout1.QVL.}
tag=${tag%.*}

# Beside it: a temporary of a process that still runs (its start time from /proc), one of
# another layout's killed save, and under root one of another user's.
plant_temporaries "$site" Layout1.QVL Layout2.QVL "$tag"

# The next designer's open of the layout removes the killed save's temporary, and says
# nothing of it.
rec=$(record open)
QV_MESSAGE_RECORD=$(rel "$rec") QV_OPEN_DOCUMENT=$(rel "$layout") QV_QUIT_AFTER_PAINT=1 \
  timeout 120 "$exe" "$project" 2>"$work/stderr-open"
rc=$?
[ $rc -eq 0 ] || fail "the designer opening the layout ended with $rc: $(cat "$work/stderr-open")"
[ ! -e "$site/$temp" ] || fail "the open left the killed save's temporary $temp"
kept "the open"
cmp -s "$layout" "$work/big.QVL" || fail "the open changed the layout"
expect_messages "$rec"

# Killed again, then a whole save: no temporary of its own or the killed one's is left,
# and the layout written holds every turbine and what follows them.
read -r temp pid < <(kill_during_save killedagain) || fail "no designer was killed during its second save"
rec=$(record save)
QV_MESSAGE_RECORD=$(rel "$rec") QV_OPEN_DOCUMENT=$(rel "$layout") QV_RUN_COMMANDS="32801 1 57603" \
  QV_QUIT_AFTER_PAINT=1 timeout 120 "$exe" "$project" 2>"$work/stderr-save"
rc=$?
[ $rc -eq 0 ] || fail "the designer saving the layout ended with $rc: $(cat "$work/stderr-save")"
expect_messages "$rec"
left=$(cd "$site" && ls -A | grep '^\.Layout1\.QVL\.' | grep -v "^$live\$" | grep -v "^${foreign:-none}\$")
[ -z "$left" ] || fail "the save left $left"
kept "the save"
! cmp -s "$layout" "$work/big.QVL" || fail "the save did not write the layout"
[ "$(sample locations "$layout" TURBINES | wc -l)" -eq $turbines ] || fail "the saved layout lost turbines"
[ "$(sample locations "$layout" HOUSES)" = "$(sample locations "$work/big.QVL" HOUSES)" ] ||
  fail "the saved layout lost its houses"
cmp -s <(tail -c 2000 "$layout") <(tail -c 2000 "$work/big.QVL") || fail "the saved layout's end is not the old one's"
echo "killed saves cleaned up"
