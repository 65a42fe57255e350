#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build (make fuzz) for SECONDS each, AT_ONCE of them at a time,
# each from its seed corpus in fuzz/corpus/ with its dictionary in fuzz/dict/. What a run finds
# goes into BUILD/fuzz-runs/TARGET/ (the corpus it grew, its log, and the input of any fault).
# Fails when any target found a crash, a leak, a timeout or a sanitizer report.
#   run-fuzz.sh BUILD SECONDS [AT_ONCE] [TARGET...]
set -euo pipefail
build=$1
seconds=$2
atOnce=${3:-2}
shift $(($# < 3 ? $# : 3))
src="$(cd "$(dirname "$0")/.." && pwd)"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(record audio settings sprite_disk json words driver saved_game)
out="$build/fuzz-runs"

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0

runOne() {
  local t=$1 dir="$out/$1"
  mkdir -p "$dir/corpus" "$dir/faults"
  local status=0 extra=(-max_len=4096)
  # A session grows deeper with every line, and runs a few hundred inputs a second: its inputs
  # start long rather than grow slowly from short ones.
  [ "$t" = driver ] && extra=(-max_len=2048 -len_control=0)
  # -timeout: any one input that takes longer is a hang; the driver's harness keeps each session
  # to a few thousand frames, well under it.
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 "${extra[@]}" \
    -print_final_stats=1 -dict="$src/fuzz/dict/$t.dict" -artifact_prefix="$dir/faults/" \
    "$dir/corpus" "$src/fuzz/corpus/$t" >"$dir/log" 2>&1 || status=$?
  echo "$status" >"$dir/status"
}

mkdir -p "$out"
running=0
for t in "${targets[@]}"; do
  [ -x "$build/fuzz/fuzz_$t" ] || { echo "no fuzz target $build/fuzz/fuzz_$t" >&2; exit 2; }
  rm -f "$out/$t/status"
  echo "fuzzing $t for ${seconds}s"
  runOne "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$atOnce" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

failed=0
for t in "${targets[@]}"; do
  dir="$out/$t"
  status=$(cat "$dir/status" 2>/dev/null || echo "?")
  last=$(grep -E '^#[0-9]+' "$dir/log" | tail -n 1 || true)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -n 1)
  cov=$(sed -n 's/.* cov: \([0-9]*\) ft: \([0-9]*\) corp: \([0-9]*\/[0-9a-zA-Z]*\).*/cov: \1 ft: \2 corpus: \3/p' \
    <<<"$last")
  if [ "$status" = 0 ]; then
    printf '%-12s ok     %s runs, %s\n' "$t" "${runs:-?}" "$cov"
  else
    failed=1
    printf '%-12s FAILED (status %s); log %s, inputs in %s\n' "$t" "$status" "$dir/log" "$dir/faults"
    grep -E 'ERROR|runtime error|fuzz property failed|SUMMARY|Test unit written' "$dir/log" | head -n 20
  fi
done
exit "$failed"
