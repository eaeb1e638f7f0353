#!/usr/bin/env bash
# The compile-alone check on a small tree whose one batch compiles: it names the source
# that compiles only after its batch-mate, names it again on the next run (a failure leaves
# no verdict), takes the verdicts of the others in a copy of the tree elsewhere without
# compiling them, and compiles a source that passed again when a header it read changes.
# Where the batch was built (by Ninja), the first source of the batch and the header it
# includes first are shown by the build, until a file that compile read changes.
#   compilealone.sh CHECK_SCRIPT FIXTURE CXX
set -euo pipefail
check=$1 fixture=$2 cxx=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The verdicts of this test alone, so that no earlier run answers for it.
export QV_COMPILE_ALONE_CACHE=$tmp/verdicts

# A copy of the fixture with a build folder whose one unity batch holds both sources;
# with "built", the batch is compiled by Ninja as the suite's build does.
#   make_tree <folder> [built]
make_tree() {
  local tree=$1/tree build=$1/build
  mkdir -p "$build/Unity"
  cp -r "$fixture" "$tree"
  local batch=$build/Unity/unity_0_cxx.cxx
  printf '#include "%s"\n\n' "$tree/shape/first.cpp" "$tree/shape/second.cpp" >"$batch"
  cat >"$build/compile_commands.json" <<JSON
[{"directory": "$build", "file": "$batch",
  "command": "$cxx -std=c++20 -I$tree -o $build/unity.o -c $batch"}]
JSON
  "$cxx" -std=c++20 -I"$tree" -fsyntax-only "$batch"
  [ "${2:-}" = built ] || return 0
  cat >"$build/build.ninja" <<NINJA
rule cxx
  command = $cxx -std=c++20 -I$tree -MD -MF \$out.d -o \$out -c \$in
  depfile = \$out.d
  deps = gcc
build unity.o: cxx $batch
NINJA
  ninja -C "$build" >/dev/null
}

# The check on a tree: it must fail; prints the files it names, and fails unless the
# number of units it compiled is the one given.
#   listed <folder> <units compiled>
listed() {
  local out rc=0
  out=$(python3 "$check" "$1/build" --sources --jobs 2 --root "$1/tree") || rc=$?
  [ "$rc" = 1 ] || { echo "the check passed: $out" >&2; return 1; }
  echo "$out" | tail -n 1 | grep -q "($2 compiled" ||
    { echo "not $2 units compiled: $(echo "$out" | tail -n 1)" >&2; return 1; }
  echo "$out" | grep 'does not compile alone' || true
}

make_tree "$tmp/one"
make_tree "$tmp/two"
# Twice on one tree, once on a copy elsewhere, then on the copy with a header changed. The
# first run compiles both sources and the header no passed source includes first.
for step in "one 3 expected.txt" "one 1 expected.txt" "two 1 expected.txt" \
            "two 3 expected-changed.txt"; do
  read -r tree units expected <<<"$step"
  [ "$expected" = expected-changed.txt ] &&
    sed -i '/#include <string>/d' "$tmp/two/tree/shape/names.h"
  out=$(listed "$tmp/$tree" "$units")
  diff "$fixture/$expected" - <<<"$out"
done

# A built tree, with no verdicts: only the second source and its header are compiled, and
# once a header the batch read has changed, the build shows nothing.
export QV_COMPILE_ALONE_CACHE=$tmp/verdicts-built
make_tree "$tmp/three" built
out=$(listed "$tmp/three" 2)
diff "$fixture/expected.txt" - <<<"$out"
summary=$(python3 "$check" "$tmp/three/build" --sources --jobs 2 --root "$tmp/three/tree" |
          tail -n 1) || true
grep -q "1 shown by the build, 1 headers by the source" <<<"$summary" ||
  { echo "the build's compile of the batch's first source was not taken: $summary" >&2; exit 1; }
sleep 0.01
sed -i '/#include <string>/d' "$tmp/three/tree/shape/names.h"
out=$(listed "$tmp/three" 3)
diff "$fixture/expected-changed.txt" - <<<"$out"
echo "the check names each file that compiles only in its batch"
