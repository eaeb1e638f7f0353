#!/usr/bin/env bash
# The compile-alone check on a small tree whose one batch compiles: it names the source
# that compiles only after its batch-mate, names it again on the next run (a failure leaves
# no verdict), takes the verdicts of the others in a copy of the tree elsewhere without
# compiling them, and compiles a source that passed again when a header it read changes.
#   compilealone.sh CHECK_SCRIPT FIXTURE CXX
set -euo pipefail
check=$1 fixture=$2 cxx=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The verdicts of this test alone, so that no earlier run answers for it.
export QV_COMPILE_ALONE_CACHE=$tmp/verdicts

# A copy of the fixture with a build folder whose one unity batch holds both sources.
#   make_tree <folder>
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
# Twice on one tree, once on a copy elsewhere, then on the copy with a header changed.
for step in "one 4 expected.txt" "one 1 expected.txt" "two 1 expected.txt" \
            "two 3 expected-changed.txt"; do
  read -r tree units expected <<<"$step"
  [ "$expected" = expected-changed.txt ] &&
    sed -i '/#include <string>/d' "$tmp/two/tree/shape/names.h"
  out=$(listed "$tmp/$tree" "$units")
  diff "$fixture/$expected" - <<<"$out"
done
echo "the check names each file that compiles only in its batch"
