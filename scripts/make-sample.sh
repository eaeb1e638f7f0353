#!/usr/bin/env bash
# Makes samples/Sample again from the suite's own writers and GDAL's command-line tools
# (after a deliberate change of the sample site's writers), through the generator the
# build makes; the site test then compares the bundle with what the generator writes.
# Files that differ only in their time stamps keep their bundled bytes.
#   scripts/make-sample.sh [build folder, default build/ci]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
cmake --build "$build" --target qvsamplesite
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/samplesite/qvsamplesite" "$work" 2>"$work/log" || { cat "$work/log" >&2; exit 1; }

# A file without what changes from run to run: the header times of keyed text, the grid
# header's date and time, the attribute table's date of last update.
stable() {
  case "${1,,}" in
    *.gth) head -c 96 "$1"; tail -c +117 "$1" ;;
    *.dbf) head -c 1 "$1"; tail -c +5 "$1" ;;
    *) if [ "$(head -c 1 "$1")" = "[" ]; then grep -av '^\(Date\|Time\)' "$1"; else cat "$1"; fi ;;
  esac
}
( cd "$work" && find Sample -type f ) | while read -r f; do
  if [ -f "samples/$f" ] && cmp -s <(stable "samples/$f") <(stable "$work/$f"); then
    cp -p "samples/$f" "$work/$f"
  fi
done
# Copied with their times, so that the map archive stays newer than its map.
touch "$work/Sample/Maps/SampleMap.mapa"
rm -rf samples/Sample
cp -a "$work/Sample" samples/Sample
find samples/Sample -type d -empty -delete
echo "samples/Sample written"
