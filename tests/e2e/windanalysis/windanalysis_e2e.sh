#!/usr/bin/env bash
# The wind analysis program as a planner starts it: from the designer's Tools menu, on the
# sample project analysed by the helper (its long-term rose and dump written), with the
# sample's run opened through File > Open: the listing restored from the dump, one inked
# band per line with text of the listing that View > Export Listing... writes; a met file
# changed since the analysis shows no results and says so; bad run files are refused with
# one message each, naming the file; the graph of all sectors fits the overall Weibull line;
# the run data's Define shows the site's definition, and a historical table defined in its
# wizard goes into the run that is saved.
#   windanalysis_e2e.sh <QvDesignR5> <staged data folder> <qvmastanalyse>
set -u
designer=$1
data=$2
analyse=$3
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
run="$work/Sample/WindData/WSMP001.QVW"
first_start

"$analyse" "$(rel "$work/Sample")" 2>"$work/stderr-analyse" ||
  fail "the helper could not analyse the sample run: $(cat "$work/stderr-analyse")"
[ -s "$work/Sample/WindData/RSMP002.QVR" ] || fail "no long-term rose RSMP002.QVR"
[ -s "$work/Sample/WindData/Dump/WSMP001.WDU" ] || fail "no dump WSMP001.WDU"

# Tools > Wind Analysis... with the analysed run opened through File > Open.
from_tools open QvMastR5 906 "$run" ""
expect_messages "$work/record-open-QvDesignR5"
expect_messages "$work/record-open-QvMastR5"

# View > Export Listing..., space-delimited: the listing's text as the model makes it.
printf 'No\n' > "$work/answers"
QV_MESSAGE_SCRIPT="QvMastR5=$(rel "$work/answers")" \
  from_tools export QvMastR5 906 "$run" "32779" "$(rel "$work/WSMP001.WWX")"
expect_messages "$work/record-export-QvMastR5" \
  "Do you want tab delimited text exported?\n\n(The default export format is space delimited)"
wwx="$work/WSMP001.WWX"
[ -s "$wwx" ] || fail "no listing file was written"
head -1 "$wwx" | grep -q '^Project  : SAMPLE' || fail "the listing file does not start with the project"
grep -q '^CORRELATION BASED ON MET STATION DIRECTION' "$wwx" || fail "the listing has no correlation"
grep -q '^Total points  *8760' "$wwx" || fail "the listing does not count the year's 8760 hours"
grep -q '^VEER CORRECTION MATRIX (x 1000)' "$wwx" || fail "the listing has no veer matrix"
python3 "$e2e_dir/windanalysis/windanalysis_listing.py" "$work/open-QvMastR5.png" "$wwx" ||
  fail "the window does not show the listing restored from the dump"

# View > Graph... (the speed correlation), then View > Listing: the listing again, no
# chart over it.
from_tools relisted QvMastR5 906 "$run" "32778 1 32777"
expect_messages "$work/record-relisted-QvMastR5"
cmp -s "$work/open-QvMastR5.png" "$work/relisted-QvMastR5.png" ||
  fail "View > Listing after the graph does not show the listing"

# View > Graph... with "Frequency table total for all sectors": the long-term hours under
# the Weibull line of the rose's overall scale and shape, which numpy works out from the
# rose's table as the rose document does.
from_tools total QvMastR5 906 "$run" "32778 5203 1"
expect_messages "$work/record-total-QvMastR5"
/usr/bin/python3 "$e2e_dir/windanalysis/windanalysis_total.py" "$work/total-QvMastR5.png" "$work/Sample/WindData/RSMP002.QVR" ||
  fail "the graph of all sectors does not draw the overall Weibull fit over the hours"

# A copy of the run keeps its output rose (WSMP003.QVW, as Save As leaves it): its analysis
# asks first, naming the rose and the run that writes it too, and No leaves the rose as it
# was, with no analysis page shown.
rose="$work/Sample/WindData/RSMP002.QVR"
copy="$work/Sample/WindData/WSMP003.QVW"
cp "$run" "$copy"
cp "$rose" "$work/rose-before"
question() {
  printf 'The wind rose file\\n\\n%s\\n\\nis also the output of the wind analysis run %s.\\n\\nDo you wish to replace it?' \
    "$rose" "$1"
}
printf 'No\n' > "$work/answers"
QV_MESSAGE_SCRIPT="QvMastR5=$(rel "$work/answers")" from_tools kept QvMastR5 906 "$copy" "32775"
expect_messages "$work/record-kept-QvMastR5" "$(question WSMP001.QVW)"
cmp -s "$rose" "$work/rose-before" || fail "the copy's analysis replaced the rose after No"
! grep -q '^dialog ' "$work/kept-QvMastR5.png.txt" || fail "the analysis page was shown after No"

# Yes analyses the run; the copy opened then (File > Open) and its analysis page (Yes
# again) shows the copy's files and none of the means of the run analysed before.
printf 'Yes\nNo\nYes\n' > "$work/answers"
QV_MESSAGE_SCRIPT="QvMastR5=$(rel "$work/answers")" \
  from_tools means QvMastR5 906 "$run" "32775 12324 12325 57601 32775" "$(rel "$copy")"
expect_messages "$work/record-means-QvMastR5" "$(question WSMP003.QVW)" \
  "Do you want to modify the calculated gradients or intercepts" "$(question WSMP001.QVW)"
cmp -s "$rose" "$work/rose-before" && fail "the analysis after Yes did not write the rose"
txt="$work/means-QvMastR5.png.txt"
grep -q '^dialog 1 .* Wind Analysis Data$' "$txt" || fail "the copy's analysis page was not left open"
grep -qxF "control 1 2401 $(sample value "$copy" SITEDATA SiteFileName)" "$txt" ||
  fail "the analysis page does not show the copy's site file"
for id in 2408 2409 2410 2411; do
  grep -qx "control 1 $id *" "$txt" || fail "the analysis page shows $(grep "^control 1 $id" "$txt") before Analyse"
done

# The met file touched after the analysis: no results, and the user is told.
touch "$work/Sample/WindData/SMPMAST.TXT"
from_tools stale QvMastR5 906 "$run" ""
expect_messages "$work/record-stale-QvMastR5" \
  "Files have been changed since the last calculation.\n\nThe calculation will have to be re-run."

# Edit > Run Data, Define of the site data: its wizard shows the site's definition of the run
# (the first block of the file).
copy="$work/Sample/WindData/WDEFINE.QVW"
cp "$run" "$copy"
from_tools define QvMastR5 906 "$copy" "32772 2102"
expect_messages "$work/record-define-QvMastR5"
notes="$work/define-QvMastR5.png.txt"
grep -q '^dialog 1 [0-9]* [0-9]* Time Series Data$' "$notes" || fail "Define showed no time series wizard"
for key in NoOfHeaders:4601 NoOfParameters:4605; do
  value=$(grep -m1 "^${key%:*}=" "$copy" | tr -d '\r' | awk '{ print $2 }')
  grep -q "^control 1 ${key#*:} $value\$" "$notes" || fail "the wizard does not show the site's ${key%:*} $value"
done
# The historical data a frequency table, the sample's table, described in the table
# wizard (one header line, 12 values after the speed, sectors of 30 degrees from -15), its
# Finish, the sheet's OK and File > Save: the run keeps the table and its definition.
printf '%s\n' '2106 .\WindData\SMPTABLE.TXT' - - '4103 1' '4104 1' '4106 12' - '4202 2' - \
  '4304 30' '4303 -15' > "$work/define-values"
printf 'No\n' > "$work/define-answers"
QV_MESSAGE_SCRIPT="QvMastR5=$(rel "$work/define-answers")" QV_CONTROL_VALUES="QvMastR5=$(rel "$work/define-values")" \
  from_tools table QvMastR5 906 "$copy" "32772 2109 2108 12324 12324 12324 12324 12325 1 57603"
expect_messages "$work/record-table-QvMastR5" "Do you want to save this definition for later use?"
tr -d '\r' < "$copy" | sed -n '/^\[HISTDATA\]/,/^\[ENDHISTDATA\]/p' > "$work/histdata"
for line in 'HistFileName= *.\\WindData\\SMPTABLE.TXT' 'DataType= *0' '\[TABLEWINDFREQDIST\]' \
  'NoOfHeaders= *1' 'NoOfParameters= *12' 'FirstPar= *2' 'DirBinWidth= *30.00' 'DirMinimum= *-15.00'; do
  grep -q "^$line\$" "$work/histdata" || fail "the saved run's historical data lacks $line"
done
rm -f "$copy"

# Bad run files: one message each, naming the file.
mkdir -p "$work/elsewhere"
expect_bad_files_refused QvMastR5 906 "$run" "$work/elsewhere" QVW \
  "The file is empty" "wind analysis file" "wind analysis file"

echo "Wind analysis end-to-end test passed"
