#!/usr/bin/env bash
# Builds the fuzz preset and runs each fuzz target (all, or those named) for SECONDS each
# (default 60), with a time limit per input and a memory limit. Each corpus grows under
# build/fuzz/corpus/TARGET from seed inputs (made afresh by the suite's writers) and the
# inputs kept under tests/data/fuzz/TARGET; faults land in build/fuzz/faults/TARGET and the
# log in build/fuzz/logs/TARGET.log. Every target's dictionary holds the extreme numbers of
# fuzz/dict/extremes.dict, and a format's keywords from fuzz/dict/TARGET.dict. One line per
# target: executions, coverage, faults.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#   FUZZ_JOBS  targets run at once (default 4)   FUZZ_CPUS  cores to run on (default 2-7)
#   FUZZ_TIMEOUT  seconds per input (default 10) FUZZ_RSS_MB  memory limit (default 2048)
#   LSAN_OPTIONS  (default: the tree's leak suppressions, tests/sanitizers/lsan.supp)
# Exits 1 when a target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=60
if [[ ${1:-} =~ ^[0-9]+$ ]]; then secs=$1; shift; fi
jobs=${FUZZ_JOBS:-4}
cpus=${FUZZ_CPUS:-2-7}
per_input=${FUZZ_TIMEOUT:-10}
rss=${FUZZ_RSS_MB:-2048}
out=build/fuzz

export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd .. && pwd)} CCACHE_NOHASHDIR=1
# Leaks wholly inside outside libraries (named there, with the reason) are not the readers'.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0}
cmake --preset fuzz >/dev/null
taskset -c "$cpus" cmake --build --preset fuzz --target qv_fuzz_all -j6 >"$out/build.log" 2>&1 ||
  { tail -30 "$out/build.log"; echo "fuzz: the build failed ($out/build.log)" >&2; exit 2; }

mapfile -t known <"$out/fuzz/targets.txt"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${known[@]}")
for t in "${targets[@]}"; do
  # (No pipe into grep -q: under pipefail its early exit fails the printf.)
  [[ " ${known[*]} " == *" $t "* ]] ||
    { echo "fuzz: no target $t (targets: ${known[*]})" >&2; exit 2; }
done

rm -rf "$out/seeds"
mkdir -p "$out/logs"
"$out/fuzz/bin/qv_fuzz_makeseeds" "$out/seeds" >"$out/logs/seeds.log" 2>&1 ||
  { tail "$out/logs/seeds.log"; echo "fuzz: no seed inputs could be made" >&2; exit 2; }

run() {
  local t=$1
  local corpus=$out/corpus/$t faults=$out/faults/$t log=$out/logs/$t.log
  mkdir -p "$corpus" "$faults"
  local dirs=("$corpus")
  [ -d "$out/seeds/$t" ] && dirs+=("$out/seeds/$t")
  [ -d "tests/data/fuzz/$t" ] && dirs+=("tests/data/fuzz/$t")
  # libFuzzer takes one dictionary: the target's own keywords with the extreme numbers
  # every target tries first.
  local dict=$out/dict/$t.dict
  mkdir -p "$out/dict"
  cat fuzz/dict/extremes.dict > "$dict"
  [ -f "fuzz/dict/$t.dict" ] && cat "fuzz/dict/$t.dict" >> "$dict"
  local before
  before=$(find "$faults" -type f | wc -l)
  # New inputs go to the first folder only: seed inputs and kept inputs stay as they are.
  taskset -c "$cpus" "$out/fuzz/bin/fuzz_$t" -max_total_time="$secs" -timeout="$per_input" \
    -rss_limit_mb="$rss" -malloc_limit_mb="$rss" -artifact_prefix="$faults/" \
    -print_final_stats=1 -dict="$dict" "${dirs[@]}" >"$log" 2>&1 || true
  local execs cov ft found
  # A target that fails on its first input prints no coverage: the fields stay "?".
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1) || true
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2) || true
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2) || true
  found=$(($(find "$faults" -type f | wc -l) - before))
  printf '%-16s %10s execs  cov %6s  ft %7s  corpus %5s  faults %s  (%s s)\n' "$t" \
    "${execs:-?}" "${cov:-?}" "${ft:-?}" "$(find "$corpus" -type f | wc -l)" "$found" "$secs"
}

status=0
running=0
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for t in "${targets[@]}"; do
  run "$t" >>"$results" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
sort "$results"
grep -q 'faults [1-9]' "$results" && status=1
exit $status
