#!/usr/bin/env bash
# Run > Flicker Analysis as a planner runs it: the designer on the sample project starts the
# shadow flicker program on the sample's run, which passes the site checks and calculates
# without a question; the dump is written into ShadowFlicker/Dump and the window shows the
# window summary: one inked band per line with text, on the listing's line pitch. Opened
# again later, the run shows the same listing from its dump.
#   flicker_calculate_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
run="$work/Sample/ShadowFlicker/KSMP001.QVK"
designer_layout="$work/Sample/Layout1.QVL"
first_start

from_tools analysis QvShadeR5 914 "$run" "32780"
expect_messages "$work/record-analysis-QvDesignR5"
expect_messages "$work/record-analysis-QvShadeR5"
[ -s "$work/Sample/ShadowFlicker/Dump/KSMP001.KDU" ] || fail "no KSMP001.KDU in ShadowFlicker/Dump"

# The sample layout's windows: one [WINDOW] block each.
windows=$(grep -c '^\[WINDOW\]' "$work/Sample/Layout1.QVL")
[ "$windows" -ge 1 ] || fail "the sample layout has no windows"
python3 "$e2e_dir/flicker/flicker_listing.py" "$work/analysis-QvShadeR5.png" "$windows" ||
  fail "the window does not show the summary of $windows windows"

# Opened again, the run's dump gives the same listing at once, unasked.
from_tools reopen QvShadeR5 914 "$run" ""
expect_messages "$work/record-reopen-QvShadeR5"
cmp -s "$work/analysis-QvShadeR5.png" "$work/reopen-QvShadeR5.png" ||
  fail "the run opened again does not show the same listing"

# View > Summary Listing by House: the same heading, one row for each of the sample's
# houses, each with its window.
from_tools houses QvShadeR5 914 "$run" "32803"
expect_messages "$work/record-houses-QvShadeR5"
houses=$(sample locations "$work/Sample/Layout1.QVL" HOUSES | wc -l)
[ "$windows" -eq "$houses" ] || fail "the sample's $houses houses have $windows windows, not one each"
python3 "$e2e_dir/flicker/flicker_listing.py" "$work/houses-QvShadeR5.png" "$houses" ||
  fail "the window does not show the house summary"
cmp -s "$work/analysis-QvShadeR5.png" "$work/houses-QvShadeR5.png" && fail "the house summary shows the window summary"

# View > Export Listing... writes the listing, space-delimited when so answered, where it
# is chosen: the heading once, then the summary, every house's window with days of shadow.
printf 'No\n' > "$work/answers"
export QV_MESSAGE_SCRIPT="QvShadeR5=$(rel "$work/answers")"
from_tools export QvShadeR5 914 "$run" "32774" "$(rel "$work/KSMP001.WKX")"
expect_messages "$work/record-export-QvShadeR5" \
  "Do you want tab delimited text exported?\n\n(The default export format is space delimited)"
wkx="$work/KSMP001.WKX"
[ -s "$wkx" ] || fail "no listing file was written"
head -1 "$wkx" | grep -q '^Project  : SAMPLE' || fail "the listing file does not start with the project"
grep -q 'SUMMARY OF MERGED SHADOW TIMES ON EACH WINDOW FOR ALL TURBINES' "$wkx" ||
  fail "the listing file has no window summary"
# Every house's window is listed with days of shadow, the turbines standing in its view.
for h in $(seq "$houses"); do
  d=$(awk -v h="$h/" '$1 == h && $2 == "1" { print $10 }' "$wkx")
  [ -n "$d" ] && [ "$d" -gt 0 ] || fail "house $h's window has no days of shadow: $(cat "$wkx")"
done
days=$(awk '$1 == "1/" && $2 == "1" { print $10 }' "$wkx")

# View > Detailed Listing: merged times by turbine as the shutdown list, then exported: the
# window shows the exported lines, and each turbine's periods list as day and month, begin
# and end, the end a minute on.
printf '%s\n' "5132 1" "5134 1" "5145 1" - > "$work/values"
QV_CONTROL_VALUES="QvShadeR5=$(rel "$work/values")" \
  from_tools shutdown QvShadeR5 914 "$run" "32783,1,32774" "$(rel "$work/shutdown.WKX")"
expect_messages "$work/record-shutdown-QvShadeR5" \
  "Do you want tab delimited text exported?\n\n(The default export format is space delimited)"
list="$work/shutdown.WKX"
[ -s "$list" ] || fail "no shutdown listing was written"
grep -q 'MERGED SHADOW TIMES FROM EACH TURBINE ON ALL HOUSES' "$list" || fail "no shutdown list: $(cat "$list")"
grep -q '^DayMonth;BeginHoursMinutes;EndHoursMinutes' "$list" || fail "the shutdown list has no column line"
periods=$(tr -d '\r' < "$list" | grep -cE '^[0-3][0-9][01][0-9];[0-2][0-9][0-5][0-9];[0-2][0-9][0-5][0-9]$')
[ "$periods" -ge "$days" ] ||
  fail "the turbines list $periods periods, fewer than the window's $days days: $(cat "$list")"
tr -d '\r' < "$list" | awk -F';' '/^[0-9]{4};/ { if ($2 >= $3) bad = bad " " $0 } END { if (bad) { print bad; exit 1 } }' ||
  fail "a period does not end after it begins"
python3 "$e2e_dir/flicker/flicker_detail.py" "$work/shutdown-QvShadeR5.png" "$list" ||
  fail "the window does not show the shutdown list as exported"

# PageDown on the shutdown list: the listing moves on a page, whose lines are the export's
# further on; PageUp brings the first page back as it was.
printf '%s\n' "5132 1" "5134 1" "5145 1" - - - > "$work/page-values"
QV_CONTROL_VALUES="QvShadeR5=$(rel "$work/page-values")" from_tools pagedown QvShadeR5 914 "$run" "32783,1,32793"
expect_messages "$work/record-pagedown-QvShadeR5"
QV_CONTROL_VALUES="QvShadeR5=$(rel "$work/page-values")" from_tools pageback QvShadeR5 914 "$run" "32783,1,32793,32794"
expect_messages "$work/record-pageback-QvShadeR5"
cmp -s "$work/shutdown-QvShadeR5.png" "$work/pageback-QvShadeR5.png" ||
  fail "PageDown then PageUp does not bring the listing's first page back"
python3 "$e2e_dir/flicker/flicker_detail.py" "$work/pagedown-QvShadeR5.png" "$list" "$work/shutdown-QvShadeR5.png" ||
  fail "after PageDown the window does not show the shutdown list a page further on"

# View > Graph..., all windows and turbines, then Sunrise and Sunset off: the bands of the
# shutdown list's periods on the chart's fixed scales, nothing on other days.
from_tools graph QvShadeR5 914 "$run" "32773,1,32812"
expect_messages "$work/record-graph-QvShadeR5"
/usr/bin/python3 "$e2e_dir/flicker/flicker_graph.py" "$work/graph-QvShadeR5.png" "$list" ||
  fail "the graph does not show the shutdown list's periods"

# The graph goes with the run: File > Close, then File > Open of the run, shows its
# listing as when it was first opened, no chart over it.
from_tools reopened QvShadeR5 914 "$run" "32773,1,57602,57601" "$(rel "$run")"
expect_messages "$work/record-reopened-QvShadeR5"
cmp -s "$work/reopen-QvShadeR5.png" "$work/reopened-QvShadeR5.png" ||
  fail "the run closed after its graph and opened again does not show its listing"

# The shutdown list in a format of the user's (Format... in the listing dialog) with
# sunrise and sunset: those of the place on Earth that the map shows, the project's
# reference point in UTM zone 30 north, by ephem.
printf '%s\n' "5132 1" "5134 1" "5145 1" - "5190 %d-%m;%R:%r;%S:%s;%B:%b;%E:%e" - - > "$work/sun-values"
QV_CONTROL_VALUES="QvShadeR5=$(rel "$work/sun-values")" \
  from_tools sunrise QvShadeR5 914 "$run" "32783,5146,1,1,32774" "$(rel "$work/sunrise.WKX")"
expect_messages "$work/record-sunrise-QvShadeR5" \
  "Do you want tab delimited text exported?\n\n(The default export format is space delimited)"
/usr/bin/python3 "$e2e_dir/flicker/flicker_sunrise.py" "$work/sunrise.WKX" "$work/Sample/Sample.QVP" \
  "$(sample value "$run" CALCULATION ShadowYear)" ||
  fail "the shutdown list's sunrise and sunset are not those of the site"

# Edit > Graph Titles with a title of the user's, then File > Save: the run keeps it, and
# the graph shows it over the same bands.
printf '%s\n' - "5225 1" "5220 Flicker at house %h" - > "$work/title-values"
QV_CONTROL_VALUES="QvShadeR5=$(rel "$work/title-values")" \
  from_tools titled QvShadeR5 914 "$run" "32773,1,32812,32777,1,57603"
expect_messages "$work/record-titled-QvShadeR5"
sed -n '/^\[GRAPHTITLES\]/,/^\[ENDGRAPHTITLES\]/p' "$run" | grep -q '^Main= *Flicker at house %h' ||
  fail "the saved run does not keep the user's graph title: $(cat "$run")"
! cmp -s "$work/graph-QvShadeR5.png" "$work/titled-QvShadeR5.png" || fail "the graph does not show the user's title"
/usr/bin/python3 "$e2e_dir/flicker/flicker_graph.py" "$work/titled-QvShadeR5.png" "$list" ||
  fail "the graph under the user's title does not show the shutdown list's periods"

# Run > Map Creation, the dialog confirmed: the map over the run's region (on a 100 m grid
# here, which keeps the run short) goes into ShadowFlicker/Results as the total and the
# per-turbine grid, one level for each turbine of the shutdown list. The changed spacing is
# an input of the analysis too, so the run opens without its results and says so.
sed -i 's/^GridSpacing=.*/GridSpacing=             100/' "$run"
from_tools map QvShadeR5 914 "$run" "32796,1"
expect_messages "$work/record-map-QvShadeR5" "Input data has changed.\n\nPlease repeat the analysis"
turbines=$(tr -d '\r' < "$list" | grep -c '^Turbine ')
[ "$turbines" -ge 1 ] || fail "the shutdown list names no turbine"
/usr/bin/python3 "$e2e_dir/flicker/flicker_mapgrid.py" "$work/Sample/ShadowFlicker/Results/KSMP001.KGM" \
  "$work/Sample/ShadowFlicker/Results/KSMP001.KTM" "$turbines" 410000 5610000 416000 5616000 100 ||
  fail "the flicker map's grids do not hold the run's map"

echo "Shadow flicker analysis end-to-end test passed"
