#!/usr/bin/env bash
# A grid viewer killed (kill -9) while it saves a large grid with a height modification
# leaves the old grid whole and a hidden partial copy beside it that names the killed
# process; the next grid viewer's open of that grid removes it, as a later save does, and
# leaves everything else there: the copy of a process still running, another grid's, and
# another user's.
#   gridviewer_killedsave_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
site="$work/Sample"
grid="$site/Big.GTH"
first_start

# The sample's hill at ten times the points (1601 x 1601, 10 MB), bilinear between its
# own, and a square boundary of 12.5 m over the middle of the region.
read -r qw qs qe qn < <(/usr/bin/python3 - "$site/SampleHill.GTH" "$grid" "$site/Quarry.CTB" <<'EOF'
import struct, sys
import numpy as np
src, dst, ctb = sys.argv[1:4]
d = open(src, 'rb').read()
head = bytearray(d[:256])
hl, rl, rc = struct.unpack_from('<III', d, 116)
nx, ny = struct.unpack_from('<ii', d, 168)
dx, dy = struct.unpack_from('<ii', d, 180)
x0, x1, y0, y1 = struct.unpack_from('<4i', d, 144)
rows = np.array([struct.unpack_from('<%di' % nx, d, hl + rl * r) for r in range(ny)], dtype=np.int64)
k = 10
n = (nx - 1) * k + 1
length = n * 4
record = (length + 7) // 8 * 8
struct.pack_into('<III', head, 116, 256, record, n)
struct.pack_into('<i', head, 136, length)
struct.pack_into('<ii', head, 168, n, n)
struct.pack_into('<ii', head, 180, dx // k, dy // k)
# Bilinear in whole numbers: each new point from the four old ones around it.
i = np.arange(n)
c, f = i // k, i % k
c2 = np.minimum(c + 1, nx - 1)
across = rows[:, c] * (k - f) + rows[:, c2] * f
values = (across[c, :] * (k - f)[:, None] + across[c2, :] * f[:, None]) // (k * k)
out = np.zeros((n, record // 4), dtype='<i4')
out[:, :n] = values
with open(dst, 'wb') as o:
    o.write(head)
    o.write(out.tobytes())
divisor = struct.unpack_from('<i', d, 192)[0]
w, s, e, nn = (v / divisor for v in (x0, y0, x1, y1))
cw, cs, ce, cn = w + (e - w) * 0.4, s + (nn - s) * 0.4, w + (e - w) * 0.6, s + (nn - s) * 0.6
lines = ['Quarry', '02DATATYPE   CONTYPE    DEFVAL   DEFTYPE', '         4         3    0.0000         0',
         '      WEST     SOUTH      EAST     NORTH', '%10d%10d%10d%10d' % (w, s, e, nn),
         '    WEORIG    SNORIG', '         0         0',
         '         5    1.0000   12.5000    0.0000    0.0000 0 1 0 1 0']
for x, y in ((cw, cs), (ce, cs), (ce, cn), (cw, cn), (cw, cs)):
    lines.append('%12.2f%12.2f' % (x, y))
open(ctb, 'wb').write(('\r\n'.join(lines) + '\r\n').encode())
print('%d %d %d %d' % (cw, cs, ce, cn))
EOF
)
[ -n "${qn:-}" ] || fail "the large grid could not be made"
cp "$grid" "$work/big.GTH"
printf '%s\n' "$(rel "$site/Quarry.CTB")" > "$work/choices"

# Starts the designer's grid viewer on the grid with Edit > Height Modification (the
# boundary file chosen, the kind's OK) and File > Save (its question answered Yes), and
# kills the grid viewer as soon as its save's copy appears. Prints the copy left and the
# grid viewer's process; tries again (the old grid put back) when the save was done before
# the kill came, five times at most.
#   kill_during_save <name>
kill_during_save() {
  local drec trec
  drec=$(record "$1-QvDesignR5")
  trec=$(record "$1-QvMeshR5")
  printf 'Yes\nOK\nOK\n' > "$work/script-$1"
  QV_MESSAGE_RECORD="QvDesignR5=$(rel "$drec");QvMeshR5=$(rel "$trec")" \
    QV_MESSAGE_SCRIPT="QvMeshR5=$(rel "$work/script-$1")" \
    QV_RUN_COMMANDS="QvDesignR5=910;QvMeshR5=32827 1 57603" QV_OPEN_DOCUMENT="QvMeshR5=$(rel "$grid")" \
    QV_CHOICE_SCRIPT="QvMeshR5=$(rel "$work/choices")" QV_QUIT_AFTER_PAINT=1 \
    python3 - "$(rel "$designer")" "$(rel "$site/Sample.QVP")" "$site" "$grid" "$work/big.GTH" <<'EOF'
import os, shutil, signal, subprocess, sys, time
exe, project, site, grid, big = sys.argv[1:6]
head = '.' + os.path.basename(grid) + '.'
for attempt in range(5):
    before = set(os.listdir(site))
    p = subprocess.Popen([exe, project], stderr=subprocess.DEVNULL)
    started, killed = time.time(), None
    while p.poll() is None and time.time() - started < 90:
        new = [n for n in os.listdir(site) if n.startswith(head) and n not in before]
        if new:
            # The copy names the process that makes it: the grid viewer.
            killed = int(new[0][len(head):].split('-')[0])
            os.kill(killed, signal.SIGKILL)
            break
    try:
        p.wait(60)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()
    left = [n for n in os.listdir(site) if n.startswith(head) and n not in before]
    if killed and left:
        print(left[0], killed)
        sys.exit(0)
    shutil.copyfile(big, grid)
sys.exit(1)
EOF
}

read -r temp pid < <(kill_during_save killed) || fail "no grid viewer was killed during its save"
[ "${temp#.Big.GTH.$pid-}" != "$temp" ] || fail "the copy $temp does not name the killed grid viewer $pid"
cmp -s "$grid" "$work/big.GTH" || fail "the kill during the save changed the grid"
tag=${temp#.Big.GTH.}
tag=${tag%.*}

# Beside it: the copy of a process that still runs (its start time from /proc), one of
# another grid's killed save, and under root one of another user's.
plant_temporaries "$site" Big.GTH SampleHill.GTH "$tag"

# The next grid viewer's open of the grid removes the killed save's copy, and says nothing
# of it.
from_tools open QvMeshR5 910 "$grid" ""
expect_messages "$work/record-open-QvDesignR5"
expect_messages "$work/record-open-QvMeshR5"
[ ! -e "$site/$temp" ] || fail "the open left the killed save's copy $temp"
kept "the open"
cmp -s "$grid" "$work/big.GTH" || fail "the open changed the grid"

# A whole save, with another copy of the killed process beside the grid: no copy of its
# own or the killed one's is left, the grid written holds the boundary's height inside it
# and the old heights outside.
temp=".Big.GTH.$tag.Again1"
printf 'half' > "$site/$temp"
printf 'Yes\nOK\nOK\n' > "$work/script"
from_tools save QvMeshR5 910 "$grid" "32827 1 57603" "$(rel "$site/Quarry.CTB")"
expect_messages "$work/record-save-QvDesignR5"
expect_messages "$work/record-save-QvMeshR5" \
  'The grid file is being saved with the height modification included,\ntherefore the height modification file will be closed to avoid including twice.\n\nContinue with save?'
left=$(cd "$site" && ls -A | grep '^\.Big\.GTH\.' | grep -v "^$live\$" | grep -v "^${foreign:-none}\$")
[ -z "$left" ] || fail "the save left $left"
kept "the save"
python3 - "$work/big.GTH" "$grid" <<'EOF' || fail "the saved grid is not the old one with the quarry"
import struct, sys
old, new = (open(p, 'rb').read() for p in sys.argv[1:3])
assert len(old) == len(new) and old[:96] == new[:96] and old[116:256] == new[116:256]
record, n = struct.unpack_from('<II', old, 120)
row = lambda d, j: struct.unpack_from('<%di' % n, d, 256 + record * j)
# Row 1 lies outside the square; the middle row crosses it: 12.5 m (scale 100) within.
assert row(new, 0) == row(old, 0)
middle = row(new, n // 2)
assert middle[n // 2] == 1250 and middle[:n // 4] == row(old, n // 2)[:n // 4]
EOF
# The window drawn after the save shows the square flat: no contour line inside it, where
# the open's window drew the hill's.
inside() {
  read -r x0 y0 < <(pixels "$1" map $((qw + (qe - qw) / 10)) $((qn - (qn - qs) / 10)))
  read -r x1 y1 < <(pixels "$1" map $((qe - (qe - qw) / 10)) $((qs + (qn - qs) / 10)))
  pixels "$1" count "$x0" "$y0" "$x1" "$y1" dark
}
[ "$(inside "$work/open-QvMeshR5.png")" -gt 0 ] || fail "the open's window drew no contour where the quarry goes"
[ "$(inside "$work/save-QvMeshR5.png")" -eq 0 ] || fail "the saved grid's window draws contours inside the quarry"
echo "killed grid saves cleaned up"
