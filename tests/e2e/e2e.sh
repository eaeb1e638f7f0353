# Sourced by each program's end-to-end script once it has set -u and named $data (the
# staged data folder) and $designer (the staged designer): the smoke tests' work folder
# (removed at exit with the processes started, the sample copied to $work/Sample, an
# offscreen start in settings, data and runtime folders of its own), then the scripted
# run's shape: every program started from the repository root with relative paths.
#   $repo       the repository root, the current folder from here on
#   rel PATH    PATH relative to the repository root
#   pixels ...  tests/e2e/pixels.py (pictures saved by QV_SAVE_WINDOW and their notes)
#   sample ...  tests/e2e/samplefiles.py (values read from the sample's own files)
e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$e2e_dir/../.." && pwd)
. "$repo/tests/support/smoke.sh"
cd "$repo" || fail "no repository root"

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
