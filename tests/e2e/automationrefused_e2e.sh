#!/usr/bin/env bash
# An automation folder that is not the user's own (made by another user, or under a user
# who cannot give files away, opened to others) is refused, and both the designer and the
# tool it starts say so, once each, naming the folder and why: the designer goes on without
# its documents reachable, the tool then finds no project and opens no window.
#   automationrefused_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"
first_start

base="$XDG_RUNTIME_DIR/quorvane-automation"
rm -rf "$base"
mkdir -m 700 "$base"
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$base"
  why="it belongs to user .*(uid 65534), not to user .*(uid 0)"
else
  chmod 0755 "$base"
  why="its mode is 0755, not 0700"
fi
said="^The automation folder $base is refused: $why\.\\\\n\\\\n.*XDG_RUNTIME_DIR"

drec=$(record refused-QvDesignR5)
trec=$(record refused-QvEchoR5)
QV_MESSAGE_RECORD="QvDesignR5=$(rel "$drec");QvEchoR5=$(rel "$trec")" \
  QV_OPEN_DOCUMENT="QvDesignR5=$(rel "$work/Sample/Layout1.QVL")" QV_RUN_COMMANDS="QvDesignR5=917" \
  QV_SAVE_WINDOW="$(rel "$work")/refused-%p.png" QV_QUIT_AFTER_PAINT=1 \
  timeout 120 "$(rel "$designer")" "$(rel "$work/Sample/Sample.QVP")" 2>"$work/stderr-refused"
rc=$?
[ $rc -eq 0 ] || fail "the designer ended with $rc: $(cat "$work/stderr-refused")"
[ -f "$work/refused-QvDesignR5.png" ] || fail "the designer saved no window"
[ ! -f "$work/refused-QvEchoR5.png" ] || fail "the radar opened a window without a project"
# The project, the layout and its wind rose each register: the refusal is said once.
[ "$(wc -l < "$drec")" -eq 1 ] && grep -q "$said" "$drec" ||
  fail "the designer did not say once which folder was refused and why"
[ "$(wc -l < "$trec")" -eq 2 ] && head -1 "$trec" | grep -q "$said" &&
  [ "$(sed -n 2p "$trec")" = 'Project must be opened first\n' ] ||
  fail "the radar did not say which folder was refused and why before it found no project"
# Nothing was put in the refused folder, nor was it changed.
[ -z "$(ls -A "$base")" ] || fail "the refused folder was written to"
echo "refused automation said"
