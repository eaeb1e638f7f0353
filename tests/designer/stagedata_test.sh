#!/usr/bin/env bash
# The staged data folder follows samples/: every sample file is an input of the staging
# step in the build graph, so a change to any of them copies the folder again on the next
# build, and each one is in the copy.
#   stagedata_test.sh BUILD_DIR SAMPLES_DIR DATA_DIR
set -euo pipefail
build=$1 samples=$2 data=$3
command -v ninja >/dev/null && [ -f "$build/build.ninja" ] || { echo "not a Ninja build"; exit 77; }
target=$(realpath -m --relative-to="$build" "$data")/.staged
inputs=$(ninja -C "$build" -t query "$target" 2>/dev/null | sed -n '/^  input:/,/^  outputs:/p')
[ -n "$inputs" ] || { echo "no staging step for $data"; exit 1; }
[ -f "$data/.staged" ] || { echo "the data folder was never staged"; exit 1; }
fail=0 n=0
while IFS= read -r -d '' f; do
  n=$((n + 1))
  rel=${f#"$samples"/}
  if ! grep -qxF "    $f" <<<"$inputs"; then
    echo "not an input of the staging step: $rel"; fail=1
  fi
  [ -e "$data/$rel" ] || { echo "missing from the staged copy: $rel"; fail=1; }
done < <(find "$samples" -type f -print0)
[ "$n" -gt 0 ] || { echo "no sample files under $samples"; exit 1; }
[ -f "$data/WTDB/QV2000.WTD" ] && [ -d "$data/SkyData" ] && [ -d "$data/TreeData" ] ||
  { echo "the new-project turbine folder or the 3D folders are missing"; fail=1; }
exit $fail
