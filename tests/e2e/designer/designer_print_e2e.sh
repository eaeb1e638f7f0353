#!/usr/bin/env bash
# The designer's printing as a planner sets it up, on the sample's layout: File > Page
# Setup... with Landscape, then the printer set-up that follows its OK with A3 paper, then
# File > Print... into a PDF file, the print dialog's OK on the file it proposes (the
# layout's name with ".pdf" in the home folder, on a machine without printers): one A3 page
# across, whose header shows the layout's title for %T and its file name without ".QVL" for
# %R. A second start keeps A3 across (the
# profile has them), its printer set-up's Cancel changes nothing, and File > Print Preview
# shows that page and is left waiting alone. Nothing is written but the PDF file.
#   designer_print_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
first_start
exe=$(rel "$designer")
project=$(rel "$work/Sample/Sample.QVP")
layout="$work/Sample/Layout1.QVL"
title=$(sample value "$layout" HEADER Title)
[ -n "$title" ] || fail "the sample layout has no title"
# The header's left text is the title's code, its centre the name's (the page set-up's
# profile section, which the first start wrote).
profile="$QV_USER_CONFIG_DIR/registry.txt"
grep -q '^HeadLeft=' "$profile" && grep -q '^HeadCentre=' "$profile" ||
  fail "the first start wrote no page set-up"
sed -i 's/^HeadLeft=.*/HeadLeft=%T/; s/^HeadCentre=.*/HeadCentre=%R/' "$profile"
touch "$work/stamp"

# The sheet's Landscape (4083) and OK, the printer set-up's A3 (1137) and OK, then the
# print dialog's OK; no file is asked for.
printf '%s\n' '4083 1' - '1137 A3' > "$work/values-print"
: > "$work/choices-print"
rec=$(record print)
QV_MESSAGE_RECORD=$rec QV_OPEN_DOCUMENT=$(rel "$layout") QV_RUN_COMMANDS="57605 1 1 57607 1" \
  QV_CONTROL_VALUES=$(rel "$work/values-print") QV_CHOICE_SCRIPT=$(rel "$work/choices-print") \
  QV_SAVE_WINDOW=$(rel "$work/print.png") QV_QUIT_AFTER_PAINT=1 timeout 90 "$exe" "$project" \
  2>"$work/stderr-print"
rc=$?
[ $rc -eq 0 ] || fail "the designer's page set-up and print ended with $rc: $(cat "$work/stderr-print")"
expect_messages "$rec"
take_print Layout1 "$work/layout.pdf"
! grep -q '^dialog ' "$work/print.png.txt" || fail "a window was left open: $(grep '^dialog ' "$work/print.png.txt")"
# One page, A3 across (420 x 297 mm), within a point.
read -r pw ph < <(pdfinfo "$work/layout.pdf" | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p')
[ "$(pdfinfo "$work/layout.pdf" | sed -n 's/^Pages: *//p')" = 1 ] || fail "the print is not one page"
awk -v w="$pw" -v h="$ph" 'BEGIN { exit !((w - 1190.55) ^ 2 < 1 && (h - 841.89) ^ 2 < 1) }' ||
  fail "the printed page is $pw x $ph points, not A3 across"
# The header: the title at the left of the page's top line, the file name without its
# extension at its centre; the file name with it nowhere.
top=$(pdftotext -layout "$work/layout.pdf" - | sed '/^ *$/d' | head -1)
[[ "$top" == "$title"* ]] || fail "the header starts \"$top\", not with the layout's title \"$title\""
[[ "$top" =~ [[:space:]]Layout1$ ]] || fail "the header's centre is not the layout's name: \"$top\""
! pdftotext "$work/layout.pdf" - | grep -q 'Layout1\.QVL' || fail "the page prints the layout's file name"
# The printer set-up's paper and the sheet's orientation are the profile's for the next start.
grep -q '^PaperSize=8$' "$profile" && grep -q '^Orientation=1$' "$profile" ||
  fail "the profile keeps $(grep -E '^(PaperSize|Orientation)=' "$profile" | tr '\n' ' ')"

# A second start: the sheet's OK, the printer set-up with A4 and Portrait typed and Cancel,
# then File > Print Preview, left waiting: its page is still A3 across.
printf '%s\n' - '1137 A4' '1056 1' > "$work/values-preview"
rec=$(record preview)
QV_MESSAGE_RECORD=$rec QV_OPEN_DOCUMENT=$(rel "$layout") QV_RUN_COMMANDS="57605 1 2 57609" \
  QV_CONTROL_VALUES=$(rel "$work/values-preview") QV_SAVE_WINDOW=$(rel "$work/preview.png") \
  QV_QUIT_AFTER_PAINT=1 timeout 90 "$exe" "$project" 2>"$work/stderr-preview"
rc=$?
[ $rc -eq 0 ] || fail "the designer's print preview ended with $rc: $(cat "$work/stderr-preview")"
expect_messages "$rec"
[ "$(grep -c '^dialog ' "$work/preview.png.txt")" = 1 ] &&
  grep -q '^dialog 1 [0-9]* [0-9]* Print Preview$' "$work/preview.png.txt" ||
  fail "File > Print Preview is not the one window left: $(grep '^dialog ' "$work/preview.png.txt")"
# The page is the preview's white sheet on its grey ground, under the toolbar (whose fields
# are white too): A3 across, within 3 %.
python3 - "$work/preview.dialog1.png" <<'PAGE' || fail "the preview does not show an A3 page across"
import sys
from pixels import Picture
pic = Picture(sys.argv[1])
pic.at(0, 0)
white = [(x, y) for y in range(60, pic.height, 2) for x in range(0, pic.width, 2)
         if min(pic.at(x, y)) >= 250]
if len(white) < 1000:
    sys.exit("no page in the preview")
xs, ys = [p[0] for p in white], [p[1] for p in white]
w, h = max(xs) - min(xs), max(ys) - min(ys)
if abs(w / h - 420 / 297) > 0.03 * 420 / 297:
    sys.exit("the page is %d x %d pixels" % (w, h))
PAGE

# Neither start wrote anything but the PDF file into the project or the installation.
written=$(find "$work/Sample" "$data" -newer "$work/stamp" -type f | grep -v '\.QP\$$' | head -3)
[ -z "$written" ] || fail "the runs wrote $written"
echo "Designer printing end-to-end test passed"
