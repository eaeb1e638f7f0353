#!/usr/bin/env bash
# The designer and the photomontage keep one viewpoint: with the sample's run open in the
# photomontage (started from the designer's Tools menu on the sample's layout), the
# designer's location editor moves the run's viewpoint (Edit > Viewpoints, Edit > Edit,
# Next, the new easting and northing, Apply Changes). The photomontage follows at once:
# its saved window draws the layout's turbines in the columns the moved viewpoint, aimed
# at the run's target, gives them over the photograph, and no longer where the old one
# put them; neither program says anything of the move. The two runs take turns through
# files: the designer moves once the photomontage has exported its run's listing, the
# photomontage saves its window once the designer has saved its layout under a new name.
#   photomontage_follow_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
first_start
run="$work/Sample/Photomontage/SMP01.QVV"
photo="$work/Sample/Photomontage/Photos/SMP01.jpg"
listing="$work/Sample/Photomontage/SMP01.RUV"
moved="$work/Sample/Moved.QVL"

# 600 m east and 600 m north of the run's viewpoint, nearer the turbines (which spread
# apart in the view), still aimed at its target.
ve=$(sample value "$run" VIEWPOINT ViewEasting)
vn=$(sample value "$run" VIEWPOINT ViewNorthing)
te=$(sample value "$run" VIEWPOINT TargetEasting)
tn=$(sample value "$run" VIEWPOINT TargetNorthing)
ne=$((ve + 600)) nn=$((vn + 600))
direction=$(python3 -c "import math; print('%.2f' % (math.degrees(math.atan2($te - $ne, $tn - $nn)) % 360))")

# The photomontage: "No wire frame" at its start, the run opened, View > Photomontage Data
# exports its listing (space delimited) and closes; then it waits for the designer.
printf '3957 1\n' > "$work/montage-values"
printf 'No\n' > "$work/montage-answers"
rel "$listing" > "$work/montage-choices"
# The designer: the photomontage started, then once the listing is there the location
# editor on the viewpoints, Next to the first, the new place typed before Apply Changes,
# and File > Save Layout As.
printf -- '-\n3200 %s\n3201 %s\n' "$ne" "$nn" > "$work/designer-values"
printf 'No\n' > "$work/designer-answers"  # not a new layout file: the file choice
rel "$moved" > "$work/designer-choices"
drec=$(record follow-QvDesignR5)
mrec=$(record follow-QvMontageR5)
QV_MESSAGE_RECORD="QvDesignR5=$(rel "$drec");QvMontageR5=$(rel "$mrec")" \
  QV_MESSAGE_SCRIPT="QvMontageR5=$(rel "$work/montage-answers");QvDesignR5=$(rel "$work/designer-answers")" \
  QV_OPEN_DOCUMENT="QvDesignR5=$(rel "$work/Sample/Layout1.QVL");QvMontageR5=$(rel "$run")" \
  QV_RUN_COMMANDS="QvDesignR5=913 waitfile:$(rel "$listing") 32872 32771 3203 3204 57604;QvMontageR5=1 32807 3355 1 waitfile:$(rel "$moved")" \
  QV_CONTROL_VALUES="QvDesignR5=$(rel "$work/designer-values");QvMontageR5=$(rel "$work/montage-values")" \
  QV_CHOICE_SCRIPT="QvDesignR5=$(rel "$work/designer-choices");QvMontageR5=$(rel "$work/montage-choices")" \
  QV_SAVE_WINDOW="$(rel "$work")/follow-%p.png" QV_QUIT_AFTER_PAINT=1 \
  timeout 120 "$(rel "$designer")" "$(rel "$work/Sample/Sample.QVP")" 2>"$work/stderr-follow"
rc=$?
[ $rc -eq 0 ] || fail "the designer and the photomontage ended with $rc: $(cat "$work/stderr-follow")"
[ -f "$work/follow-QvMontageR5.png" ] || fail "the photomontage saved no window: $(cat "$work/stderr-follow")"
[ -f "$moved" ] || fail "the designer did not save its layout as Moved.QVL"
expect_messages "$drec" 'Do you wish to create a new Quorvane layout file?\n\nIf you answer No the standard File Save As dialog will start,\nwhich also permits saving in release 3 format (change file type).'
expect_messages "$mrec" 'Do you want tab delimited text exported?\n\n(The default export format is space delimited)'

# The expectation: the sample with the run's viewpoint where the designer put it.
mkdir -p "$work/Expected/Photomontage"
cp -r "$work/Sample/Turbines" "$work/Expected/"
cp "$work/Sample/Layout1.QVL" "$work/Expected/"
sed -E -e "s/^(ViewEasting= *)[0-9]+/\1$ne/" -e "s/^(ViewNorthing= *)[0-9]+/\1$nn/" \
  -e "s/^(ViewDirection= *)[0-9.]+/\1$direction/" \
  "$run" > "$work/Expected/Photomontage/SMP01.QVV"
/usr/bin/python3 "$e2e_dir/photomontage/photomontage_frame.py" "$work/follow-QvMontageR5.png" "$photo" "$work/Expected" \
  > "$work/frame-moved" 2>&1 || fail "the photomontage did not follow the move: $(cat "$work/frame-moved")"
# Where the old viewpoint put them, the turbines are not.
/usr/bin/python3 "$e2e_dir/photomontage/photomontage_frame.py" "$work/follow-QvMontageR5.png" "$photo" "$work/Sample" \
  > "$work/frame-old" 2>&1
grep -q "no turbine drawn at column" "$work/frame-old" ||
  fail "the turbines are still where the old viewpoint put them: $(cat "$work/frame-old")"
echo "photomontage follow end-to-end test passed"
