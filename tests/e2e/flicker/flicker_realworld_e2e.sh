#!/usr/bin/env bash
# Real-world data in a shadow flicker run as a planner sets them up. On a run without any:
# Edit > Real World Data names the mast series and View > Use Real World Data, without
# Define, says the file's columns are not defined (no count of lines taken for hours);
# Define, then Initialise from Configuration File with the sample's real-world definition,
# fills the wizard from it (speed, direction and the sunshine column, two header lines),
# and File > Save keeps it embedded, the series named relative to the project. The sample's
# own run, which carries that definition, switched on and analysed: every shadow event's
# factor and every window's real-world hours are those that a weighting of each second by
# its clock hour's record of the series gives (tests/e2e/flicker/flicker_realworld.py).
#   flicker_realworld_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
run="$work/Sample/ShadowFlicker/KSMP001.QVK"
designer_layout="$work/Sample/Layout1.QVL"
first_start
key() { tr -d '\r' < "$run" | sed -n "/^\[REALWORLD\]/,/^\[ENDREALWORLD\]/s/^$1= *//p" | head -1; }
param() { tr -d '\r' < "$run" | awk -v p="$1" '$1 == "Param=" && $2 == p { print $4; exit }'; }

# A run without real-world data: the sample's with its section taken out.
tr -d '\r' < "$data/Sample/ShadowFlicker/KSMP001.QVK" |
  sed '/^\[REALWORLD\]/,/^\[ENDREALWORLD\]/d' | sed 's/$/\r/' > "$run"
[ -z "$(key TimeSeries)" ] || fail "the run still has real-world data"
# The dialog: None off, the series, its year 2001 against the run's 2025 with the year
# check off; OK; then the switch, with the series never defined.
printf '%s\n' "6773 0" "6770 WindData/SMPMAST.TXT" "6787 2001" "6788 1" - > "$work/values"
QV_CONTROL_VALUES="QvShadeR5=$(rel "$work/values")" \
  from_tools undefined QvShadeR5 914 "$run" "32779,1,32791"
expect_messages "$work/record-undefined-QvDesignR5"
expect_messages "$work/record-undefined-QvShadeR5" \
  "The columns of the real World data file have not been defined.\n\nPlease describe the file with Define in the Real World Data dialog."

# Define: the first page's Initialise from Configuration File, the sample's definition
# chosen in the index; Next, Next, Finish without keeping the definition, OK, File > Save.
printf '%s\n' "6773 0" "6770 WindData/SMPMAST.TXT" "6787 2001" "6788 1" - - - - - > "$work/values"
printf 'No\n' > "$work/answers"
QV_MESSAGE_SCRIPT="QvShadeR5=$(rel "$work/answers")" \
  QV_CONTROL_VALUES="QvShadeR5=$(rel "$work/values")" \
  from_tools define QvShadeR5 914 "$run" "32779,6772,4703,12324,12324,12325,1,57603" \
  "$(rel "$work/Sample/ShadowFlicker/SMPSUN.TSW")"
expect_messages "$work/record-define-QvDesignR5"
expect_messages "$work/record-define-QvShadeR5" "Do you want to save this definition for later use?"
# Stored as the suite stores names below the project folder.
[ "$(key TimeSeries)" = 'WindData\SMPMAST.TXT' ] ||
  fail "the run does not name the series relative to the project: $(key TimeSeries)"
[ "$(key DataYear)" = 2001 ] && [ "$(key IgnoreYear)" = 1 ] || fail "the data year was not kept"
# The sun factor from the series' sunshine column, not its temperature's.
sun=$(tr -d '\r' < "$work/Sample/WindData/SMPMAST.TXT" | sed -n 2p | awk '{ for (i = 1; i <= NF; i++) if ($i == "Sun") print i }')
[ "$(param Vel1)" = 3 ] && [ "$(param Dir)" = 7 ] && [ "$(param Temp)" = "$sun" ] ||
  fail "the embedded definition does not hold columns 3, 7 and $sun: $(param Vel1) $(param Dir) $(param Temp)"
[ "$(key NoOfHeaders)" = 2 ] || fail "the embedded definition does not skip the two header lines"
[ "$(key UseRealWorld)" = 0 ] || fail "the run uses real-world data before the switch"

# The sample's run as bundled: View > Use Real World Data reads the series and asks for a
# new analysis; Run > Flicker Analysis, View > Export Listing... of the window summary, and
# View > Detailed Listing of every shadow event, exported too.
cp "$data/Sample/ShadowFlicker/KSMP001.QVK" "$run"
printf 'No\nNo\n' > "$work/answers"
printf '%s\n' "5133 1" - > "$work/values"
QV_MESSAGE_SCRIPT="QvShadeR5=$(rel "$work/answers")" \
  QV_CONTROL_VALUES="QvShadeR5=$(rel "$work/values")" \
  from_tools analysis QvShadeR5 914 "$run" "32791,32780,32774,32783,1,32774" \
  "$(rel "$work/summary.WKX")
$(rel "$work/events.WKX")"
expect_messages "$work/record-analysis-QvDesignR5"
expect_messages "$work/record-analysis-QvShadeR5" \
  "Please run the flicker analysis again to include real World data." \
  "Do you want tab delimited text exported?\n\n(The default export format is space delimited)" \
  "Do you want tab delimited text exported?\n\n(The default export format is space delimited)"
grep -q 'real' "$work/summary.WKX" || fail "the summary has no real-world column: $(cat "$work/summary.WKX")"
hub=$(sample value "$designer_layout" LOCATION Height)
/usr/bin/python3 "$e2e_dir/flicker/flicker_realworld.py" "$work/events.WKX" "$run" \
  "$work/Sample/WindData/SMPMAST.TXT" "$hub" > "$work/weighted" ||
  fail "the real-world factors are not the series' own: $(cat "$work/weighted")"
cat "$work/weighted"
# Each house's window: its real-world hours, last, between 0 and its hours of shadow.
windows=$(grep -c '^\[WINDOW\]' "$designer_layout")
tr -d '\r' < "$work/summary.WKX" |
  awk '$1 ~ /^[0-9]+\/$/ && NF >= 13 { n++; if (!($NF > 0 && $NF < $(NF-1))) bad = bad " " $1 $2 }
       END { if (bad || n != w) exit 1 }' w="$windows" ||
  fail "not every window's real-world hours lie between 0 and its hours of shadow: $(cat "$work/summary.WKX")"
tr -d '\r' < "$work/summary.WKX" |
  awk '$1 ~ /^[0-9]+\/$/ { print "summary " $1 $2 ": " $(NF-1) " h, " $NF " h real-world" }'
echo "Shadow flicker real-world data end-to-end test passed"
