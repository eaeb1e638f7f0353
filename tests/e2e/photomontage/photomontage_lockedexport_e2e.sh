#!/usr/bin/env bash
# File > Export Bitmap of the sample run over a picture and its world file in a folder
# that takes no new files, by an ordinary user ("nobody"; the super-user writes anywhere):
# the new picture and world file are made in the temporary folder and copied over the old
# ones, nothing is left there; without a temporary folder the export is refused with one
# message and both old files keep every byte. Skipped (77) when the test cannot drop to
# nobody.
#   photomontage_lockedexport_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null; then
  echo "skipped: dropping to nobody needs the super-user and setpriv"
  exit 77
fi
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
first_start
run="$work/Sample/Photomontage/SMP01.QVV"
out="$work/Sample/Out"
mkdir "$out" "$work/tmp"
printf 'an old picture\r\n' > "$out/picture.png"
printf 'an old world file\r\n' > "$out/picture.wld"
printf 'No\n' > "$work/answers"
printf '%s\n' '3958 1' - '3980 Out/picture.png' '3989 1' > "$work/values"
chown -R nobody:nogroup "$work"
chmod 0555 "$out"
sums() { md5sum "$out/picture.png" "$out/picture.wld"; }

# The export as nobody with the temporary folder given, as from_tools starts a tool; the
# designer says nothing.
#   export_as_nobody <name> <TMPDIR>
export_as_nobody() {
  setpriv --reuid=65534 --regid=65534 --clear-groups env TMPDIR="$2" \
    QV_MESSAGE_SCRIPT="QvMontageR5=$(rel "$work/answers")" QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/values")" \
    QV_MESSAGE_RECORD="QvDesignR5=$(rel "$work/record-$1-QvDesignR5");QvMontageR5=$(rel "$work/record-$1-QvMontageR5")" \
    QV_RUN_COMMANDS="QvDesignR5=913;QvMontageR5=1 32775 1" QV_OPEN_DOCUMENT="QvMontageR5=$(rel "$run")" \
    QV_SAVE_WINDOW="$(rel "$work")/$1-%p.png" QV_QUIT_AFTER_PAINT=1 \
    timeout 120 "$(rel "$designer")" "$(rel "$work/Sample/Sample.QVP")" 2>"$work/stderr-$1" ||
    fail "the designer exporting as nobody ($1) ended with $?: $(cat "$work/stderr-$1")"
  expect_messages "$work/record-$1-QvDesignR5"
}

before=$(sums)
export_as_nobody refused /nonexistent/qv-tmp
[ "$(sums)" = "$before" ] || fail "a refused export changed the old picture or its world file"
[ "$(wc -l < "$work/record-refused-QvMontageR5")" -eq 1 ] &&
  grep -q "Out/" "$work/record-refused-QvMontageR5" ||
  fail "the refused export did not say so once, naming the output's folder: $(cat "$work/record-refused-QvMontageR5")"

export_as_nobody copied "$work/tmp"
expect_messages "$work/record-copied-QvMontageR5"
[ "$(head -c 8 "$out/picture.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "the picture was not replaced by a PNG"
grep -q "an old world" "$out/picture.wld" && fail "the world file was not replaced"
[ "$(ls -A "$out" | sort | tr '\n' ' ')" = "picture.png picture.wld " ] ||
  fail "files were left beside the export: $(ls -A "$out")"
[ -z "$(ls -A "$work/tmp")" ] || fail "files were left in the temporary folder: $(ls -A "$work/tmp")"
chmod 0755 "$out"
echo "Photomontage locked-folder export end-to-end test passed"
