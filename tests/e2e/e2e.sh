# Sourced by each program's end-to-end script once it has set -u and named $data (the
# staged data folder) and $designer (the staged designer): the smoke tests' work folder
# (removed at exit with the processes started, the sample copied to $work/Sample, an
# offscreen start in home, settings, data and runtime folders of its own), then the scripted
# run's shape: every program started from the repository root with relative paths.
#   $repo       the repository root, the current folder from here on
#   rel PATH    PATH relative to the repository root
#   pixels ...  tests/e2e/pixels.py (pictures saved by QV_SAVE_WINDOW and their notes)
#   sample ...  tests/e2e/samplefiles.py (values read from the sample's own files)
e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The checks import one another across their programs' folders.
export PYTHONPATH="$(python3 "$e2e_dir/e2epaths.py")${PYTHONPATH:+:$PYTHONPATH}"
repo=$(cd "$e2e_dir/../.." && pwd)
. "$repo/tests/support/smoke.sh"
cd "$repo" || fail "no repository root"
# QV_E2E_KEEP names a folder that keeps the saved windows and records for a look.
if [ -n "${QV_E2E_KEEP:-}" ]; then
  trap 'mkdir -p "$QV_E2E_KEEP" && cp "$work"/*.png "$work"/*.png.txt "$work"/*.pdf "$work"/record-* \
    "$QV_E2E_KEEP"/ 2>/dev/null; cleanup' EXIT
fi

rel() { realpath -m --relative-to="$repo" "$1"; }
pixels() { python3 "$e2e_dir/pixels.py" "$@"; }
sample() { python3 "$e2e_dir/samplefiles.py" "$@"; }

# One record of the messages per run, kept for fail's listing.
#   record <name>   the record file's path (emptied)
record() {
  : > "$work/record-$1"
  echo "$work/record-$1"
}

# Fails unless the record holds exactly the given lines, in order.
#   expect_messages <record> [line...]
expect_messages() {
  local file=$1 expected
  shift
  expected=$(printf '%s\n' "$@")
  [ $# -eq 0 ] && expected=
  [ "$(cat "$file")" = "$expected" ] ||
    fail "the messages of $(basename "$file") were not: $*"
}

# Counts the pixels matching a spec within a radius of each map point "east north ..."
# read from stdin, and fails naming each point with fewer than the least number.
#   expect_near <png> <radius> <spec> <least> <what>  < points
expect_near() {
  local short
  short=$(pixels "$1" each "$2" "$3" "$4") ||
    fail "$5 missing in $(basename "$1") at (east north x y pixels): $short"
}

# File > Print on a machine without printers goes into a PDF file, which the print dialog
# proposes as the document's name with ".pdf" in the home folder (the runs start from the
# repository root, outside it): that file, moved to the path given.
#   take_print <document name without extension> <path>
take_print() {
  [ -s "$HOME/$1.pdf" ] || fail "File > Print wrote no $1.pdf into the home folder: $(ls "$HOME")"
  mv "$HOME/$1.pdf" "$2"
}

# The designer on the sample project starts a tool from its Tools menu; the tool opens a
# file through its File > Open and runs its commands; both save their windows as
# $work/<name>-<program>.png and end. Each program keeps its own message record,
# $work/record-<name>-<program>; the tool's choice script, when given, answers its file
# choices. Fails unless both end with 0. With designer_layout set the designer opens that
# layout first.
#   from_tools <name> <tool program> <Tools menu id> <file or ""> <tool commands> [choices]
from_tools() {
  local name=$1 tool=$2 menu=$3 file=$4 commands=$5 choices=${6:-} rc
  local drec trec
  drec=$(record "$name-QvDesignR5")
  trec=$(record "$name-$tool")
  local open= choice=
  [ -n "$file" ] && open="$tool=$(rel "$file")"
  # designer_layout, when set, is opened in the designer before its Tools command.
  [ -n "${designer_layout:-}" ] && open="QvDesignR5=$(rel "$designer_layout")${open:+;$open}"
  if [ -n "$choices" ]; then
    printf '%s\n' "$choices" > "$work/choices-$name"
    choice="$tool=$(rel "$work/choices-$name")"
  fi
  QV_MESSAGE_RECORD="QvDesignR5=$(rel "$drec");$tool=$(rel "$trec")" \
    QV_RUN_COMMANDS="QvDesignR5=$menu;$tool=$commands" QV_OPEN_DOCUMENT="$open" \
    QV_CHOICE_SCRIPT="$choice" QV_SAVE_WINDOW="$(rel "$work")/$name-%p.png" \
    QV_QUIT_AFTER_PAINT=1 timeout "${e2e_run_limit:-120}" "$(rel "$designer")" "$(rel "$work/Sample/Sample.QVP")" \
    2>"$work/stderr-$name"
  rc=$?
  [ $rc -eq 0 ] || fail "the designer starting $tool ($name) ended with $rc: $(cat "$work/stderr-$name")"
  [ -f "$work/$name-$tool.png" ] || fail "$tool saved no window ($name): $(cat "$work/stderr-$name")"
}

# The first start of a user takes the installation over and says so; the scripts make that
# start first, so that each later run says only its own messages.
first_start() {
  local rec
  rec=$(record first)
  QV_MESSAGE_RECORD=$rec QV_QUIT_AFTER_PAINT=1 timeout 90 "$(rel "$designer")" 2>/dev/null ||
    fail "the designer's first start failed"
  expect_messages "$rec" "Checking installation registry settings"
}

# A bad file of a kind (empty, truncated: the first half of a good one, garbage: random
# bytes) written as <folder>/<Kind>.<ext>; prints its path.
#   bad_file <kind> <good file> <folder> <ext>
bad_file() {
  local path="$3/$1.$4"
  case $1 in
    Empty) : > "$path" ;;
    Truncated) head -c $(( $(stat -c %s "$2") / 2 )) "$2" > "$path" ;;
    Garbage) head -c 1000 /dev/urandom | tr '\n\r' 'xy' > "$path" ;;
  esac
  echo "$path"
}

# The tool refuses each bad file with one message that names the file and says what is
# wrong (the pattern for the kind), names no internal function, and the designer says
# nothing.
#   expect_bad_files_refused <tool> <menu id> <good file> <folder> <ext> <empty pattern>
#                            <truncated pattern> <garbage pattern>
expect_bad_files_refused() {
  local tool=$1 menu=$2 good=$3 folder=$4 ext=$5 kind path rec pattern
  local -A patterns=([Empty]=$6 [Truncated]=$7 [Garbage]=$8)
  for kind in Empty Truncated Garbage; do
    path=$(bad_file "$kind" "$good" "$folder" "$ext")
    from_tools "bad-$kind" "$tool" "$menu" "$path" ""
    expect_messages "$work/record-bad-$kind-QvDesignR5"
    rec="$work/record-bad-$kind-$tool"
    [ "$(wc -l < "$rec")" -eq 1 ] || fail "the $kind file did not get exactly one message"
    grep -qF "$(basename "$path")" "$rec" || fail "the message on the $kind file does not name it"
    pattern=${patterns[$kind]}
    grep -q "$pattern" "$rec" || fail "the message on the $kind file does not say: $pattern"
    ! grep -q '::\|()' "$rec" || fail "the message on the $kind file names a function"
    rm -f "$path"
  done
}

# The tool opens the good file, runs the commands that change it, then File > Open of a bad
# file (its choice answered by the file): the record of the tool's messages is left in
# $work/record-unsaved-<tool>, its window in $work/unsaved-<tool>.png.
#   open_bad_after_change <tool> <menu id> <good file> <bad file> <commands>
open_bad_after_change() {
  from_tools unsaved "$1" "$2" "$3" "$5 57601" "$(rel "$4")"
}

# Each band of a run file's section (lines "<Key>= <from> <to> <percent> <r> <g> <b>"), laid
# over white at its percentage as the programs draw it, shows in the legend placed at the
# run's legend corner and on the map between two pixels. Leaves the legend corner's pixel in
# lx and ly and the colours, one "r,g,b" a line, in $work/bands, for later looks.
#   expect_band_colours <png> <run> <SECTION> <Key> <x0> <y0> <x1> <y1> <what>
expect_band_colours() {
  local shot=$1 run=$2 section=$3 key=$4 x0=$5 y0=$6 x1=$7 y1=$8 what=$9 lw ln rgb
  lw=$(sample value "$run" LEGEND West)
  ln=$(sample value "$run" LEGEND North)
  read -r lx ly < <(pixels "$shot" map "$lw" "$ln")
  sed -n "/^\[$section\]/,/^\[END$section\]/s/^$key= *//p" "$run" | tr -d '\r' |
    awk '{ for (i = 4; i <= 6; i++) printf "%d%s", $i * $3 / 100 + 255 * (1 - $3 / 100) + 0.5, i < 6 ? "," : "\n" }' \
    > "$work/bands"
  [ "$(wc -l < "$work/bands")" -ge 3 ] || fail "the run has too few bands"
  while read -r rgb; do
    [ "$(pixels "$shot" has "$lx" "$ly" $((lx + 300)) $((ly + 200)) "$rgb,12")" = 1 ] ||
      fail "the legend lacks the $what colour $rgb"
    [ "$(pixels "$shot" has "$x0" "$y0" "$x1" "$y1" "$rgb,12")" = 1 ] ||
      fail "the map shows no $what in the colour $rgb"
  done < "$work/bands"
}

# The grid viewer's saved window shows the site's heights: its map view shaded in many
# colours, and a contour line near the points where the site's contour lines (made from the
# same heights) cross a level.
#   expect_site_grid_drawn <png>
expect_site_grid_drawn() {
  local shot=$1 vx vy vw vh shades
  grep -q '^map ' "$shot.txt" || fail "the grid viewer's map view was not placed"
  read -r vx vy vw vh < <(sed -n 's/^view //p' "$shot.txt")
  [ -n "${vw:-}" ] || fail "the saved window has no map view"
  shades=$(pixels "$shot" distinct "$vx" "$vy" $((vx + vw - 1)) $((vy + vh - 1)) coloured)
  [ "$shades" -ge 8 ] || fail "the grid shows in $shades colours only"
  sample contourpoints "$work/Sample/Contours/SampleHill.shp" 47 20 | pixels "$shot" within 4 \
    > "$work/levels"
  [ "$(wc -l < "$work/levels")" -ge 10 ] || fail "too few contour points lie in the view"
  expect_near "$shot" 2 dark 1 "a contour line" < "$work/levels"
}

# File > Print of a radar or ZVI run to a PDF page (tests/e2e/mapprint.py): the radius labels
# of the run's [CIRCLES] stand on it at the height the map prints them (the default print
# resolution, 100 pixels per cm, times 88.9 over the offscreen screen's 96 pixels per inch,
# in tenths of a millimetre), and the legend at its laid-out size.
#   expect_printed_map <pdf> <run>
expect_printed_map() {
  local pdf=$1 run=$2 labels=() r
  [ -s "$pdf" ] || fail "File > Print wrote no PDF file"
  for r in $(sed -n '/^\[CIRCLES\]/,/^\[ENDCIRCLES\]/s/^Radius= *//p' "$run" | tr -d '\r'); do
    if [ $((r % 1000)) -eq 0 ]; then labels+=("$((r / 1000)) km"); else labels+=("$r m"); fi
  done
  [ ${#labels[@]} -gt 0 ] || fail "the run has no circles"
  python3 "$e2e_dir/mapprint.py" "$pdf" "$(python3 -c 'print(int(100 * 88.9 / 96) / 10)')" \
    "${labels[@]}" 2>"$work/print-check" || fail "the printed map is wrong: $(cat "$work/print-check")"
}

# Each value of a saved dialog stands beside its label: on the label's row, right of it
# (the "place" lines of the saved window's notes). A value left empty is not looked at.
#   expect_beside <png.txt> <what> <label id> <value id> [<label id> <value id>...]
expect_beside() {
  local notes=$1 what=$2
  shift 2
  python3 - "$notes" "$@" <<'PY' || fail "in $what a value is not beside its label: $(grep -E '^(control|place) ' "$notes")"
import sys
notes, ids = sys.argv[1], sys.argv[2:]
place, text = {}, {}
for line in open(notes, encoding="latin-1"):
    f = line.rstrip("\n").split(" ", 3)
    if f[0] == "place":
        x, y, w, h = map(int, line.split()[3:7])
        place[f[2]] = (x, y, w, h)
    elif f[0] == "control":
        text[f[2]] = f[3] if len(f) > 3 else ""
for label, value in zip(ids[::2], ids[1::2]):
    if not text.get(value, "").strip():
        continue
    lx, ly, lw, lh = place[label]
    vx, vy, vw, vh = place[value]
    if abs((vy + vh / 2) - (ly + lh / 2)) > lh / 2 or vx < lx + lw:
        print("%s (%r) at %s, %s (%r) at %s" % (label, text[label], place[label], value,
                                               text[value], place[value]), file=sys.stderr)
        sys.exit(1)
PY
}

# Beside the temporary a killed save of <name> left in <folder> (its tag <tag>, the killed
# process's): one of a process that still runs (its start time from /proc), one of
# <another name>'s killed save, and under root one of another user's, none of which a later
# open or save may remove. Sets $live and $foreign (empty when not root) to their names and
# $other to the process that runs (ended at exit); `kept <what>` fails when any is gone.
#   plant_temporaries <folder> <name> <another name> <tag>
plant_temporaries() {
  local folder=$1 name=$2 another=$3 tag=$4
  sleep 600 &
  other=$!
  local start
  start=$(sed 's/.*) //' "/proc/$other/stat" | cut -d' ' -f20)
  live=".$name.$other-$start-${tag##*-}.Live01"
  foreign=
  [ "$(id -u)" -eq 0 ] && foreign=".$name.$tag.Usr001"
  planted=("$folder/$live" "$folder/.$another.$tag.Other1" ${foreign:+"$folder/$foreign"})
  local f
  for f in "${planted[@]}"; do printf 'half' > "$f"; done
  [ -n "$foreign" ] && chown 65534:65534 "$folder/$foreign"
  return 0
}
kept() {
  local f
  for f in "${planted[@]}"; do [ -f "$f" ] || fail "$1 removed $(basename "$f")"; done
}
