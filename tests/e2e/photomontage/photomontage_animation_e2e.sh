#!/usr/bin/env bash
# The photomontage's animation of the sample run as a planner makes it: the run opened from
# the designer's Tools menu, View > Rendered Turbines, then View > Animate with the
# animation dialog's OK makes a new animation of the six rotors at their type's speed,
# plays it in the window until View > Stop Animation, and says the frame rate it managed;
# Ctrl+E then writes every frame's blocks as PNG pictures. The description, the frame
# archive, the background picture and the block pictures are checked against each other
# and against the sample's photograph and layout.
#   photomontage_animation_e2e.sh <QvDesignR5> <staged data folder>
# Ends with 77 (skipped) in a build whose photomontage has no Rendered Turbines command.
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
first_start
run="$work/Sample/Photomontage/SMP01.QVV"
animations="$work/Sample/Photomontage/Animations"

# The start-up wire-frame dialog answered "No wire frame" (as the photomontage test does),
# then the animation dialog at ten frames a second, a new animation.
printf '3957 1\n-\n3901 10\n' > "$work/animate-values"
( QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/animate-values")" \
    from_tools animate QvMontageR5 913 "$run" "1 32782 32810 1 while:32811" 2>/dev/null ) || {
  grep -q "no command 32782" "$work/stderr-animate" && exit 77
  fail "the animation run failed: $(cat "$work/stderr-animate")"
}
expect_messages "$work/record-animate-QvDesignR5"
rec="$work/record-animate-QvMontageR5"
[ "$(wc -l < "$rec")" -eq 1 ] || fail "the animation said more than its frame rate"
grep -q '^Animation ended\.\\n\\nThe maximum frame rate is [0-9]*\\nfor this photomontage and display setting$' "$rec" ||
  fail "the playback did not end with its frame rate"
for f in SMP01.mva SMP01Ani.png SMP01-F1To12.pnga; do
  [ -s "$animations/$f" ] || fail "the animation left no $f"
done

# The window after the playback: the photograph with the rendered turbines where the
# layout puts them.
/usr/bin/python3 "$e2e_dir/photomontage/photomontage_frame.py" "$work/animate-QvMontageR5.png" \
  "$work/Sample/Photomontage/Photos/SMP01.jpg" "$work/Sample" ||
  fail "the window after the animation does not show the photograph with its turbines"

# Ctrl+T first: tiling for every photograph, tiles of at most 2400 pixels, which the
# program keeps in its settings. Then Ctrl+E on the new description, PNG blocks: it names
# the folder and the pictures, and what it wrote.
# The description is named from the project folder, which the program makes current.
printf '3957 1\n-\n4901 1\n4903 0\n4904 2400\n-\n6710 %s\n' "Photomontage/Animations/SMP01.mva" \
  > "$work/export-values"
QV_CONTROL_VALUES="QvMontageR5=$(rel "$work/export-values")" \
  from_tools export QvMontageR5 913 "$run" "1 32880 1 32852 1"
expect_messages "$work/record-export-QvDesignR5"
rec="$work/record-export-QvMontageR5"
[ "$(wc -l < "$rec")" -eq 2 ] || fail "the block export said more than its two messages"
grep -q '^The images will be stored in folder:.*SMP01FRxxxBLyyy\.png' "$rec" ||
  fail "the block export did not name its folder and pictures"
blocks=$(sample value "$animations/SMP01.mva" BLOCKS NoOfBlocks)
grep -qxF "Exported 12 frames, each with $blocks blocks.\n\ngiving a total of $((12 * blocks)) images" "$rec" ||
  fail "the block export did not say it wrote the 12 frames' $blocks blocks"
/usr/bin/python3 - "$work/user/registry.txt" <<'PY' || fail "Ctrl+T did not keep the photo tiling in the settings"
import sys
text = open(sys.argv[1], encoding="latin-1").read()
head = "[Software\\Kelmor Release 5\\QvMontageR5\\TILEDPHOTO]"
at = text.find(head)
end = text.find("\n[", at + 1)
section = text[at:end if end >= 0 else len(text)] if at >= 0 else ""
want = {"UsePhotoArchive": "1", "MinPhotoArchive": "0", "MaxTileSize": "2400"}
got = dict(l.split("=", 1) for l in section.splitlines()[1:] if "=" in l)
sys.exit(0 if all(got.get(k, "").strip() == v for k, v in want.items()) else f"{section!r}")
PY

/usr/bin/python3 "$e2e_dir/photomontage/photomontage_animation.py" "$animations" \
  "$work/Sample/Photomontage/Photos/SMP01.jpg" "$work/Sample" 2>"$work/animation-check" ||
  fail "the animation's files are wrong: $(cat "$work/animation-check")"

echo "Photomontage animation end-to-end test passed"
