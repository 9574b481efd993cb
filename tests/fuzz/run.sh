#!/usr/bin/env bash
# Runs the fuzz harnesses of a build tree configured with -DDOODLUX_FUZZ=ON, side by side, each
# for SECONDS (default 30), from the seeds in tests/fuzz/seeds and the corpus grown by earlier runs
# (kept in BUILD_DIR/fuzz/corpus). Fails on any finding: the input that made it is left in
# BUILD_DIR/fuzz/findings, to become a regression case of the normal tests.
# Usage: tests/fuzz/run.sh BUILD_DIR [SECONDS]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "$1" && pwd)"
seconds="${2:-30}"
work="$build/fuzz"
mkdir -p "$work/findings"

# harness, longest input, dictionary (or none)
run_one() {
  local harness="$1" max_len="$2" dict="$3"
  local corpus="$work/corpus/$harness"
  mkdir -p "$corpus"
  local options=(-max_total_time="$seconds" -max_len="$max_len" -timeout=20 -rss_limit_mb=2048
    -print_final_stats=1 -artifact_prefix="$work/findings/$harness-")
  [ -n "$dict" ] && options+=(-dict="$dict")
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/tests/fuzz/$harness" "${options[@]}" "$corpus" "$here/seeds/$harness" \
    >"$work/$harness.log" 2>&1
}

status=0
# Long enough for drawings at the row limit and far past it (tests/fuzz/seeds).
run_one drawing_file_fuzzer 131072 "$here/drawing_file.dict" &
first=$!
run_one input_fuzzer 1024 "" &
second=$!
run_one export_command_fuzzer 512 "$here/export_command.dict" &
third=$!
wait "$first" || status=1
wait "$second" || status=1
wait "$third" || status=1
for harness in drawing_file_fuzzer input_fuzzer export_command_fuzzer; do
  echo "$harness: $(grep -E '^stat::number_of_executed_units' "$work/$harness.log" | awk '{print $2}') inputs"
done
if [ "$status" -ne 0 ]; then
  echo "fuzzing found a fault; the inputs are in $work/findings, the logs beside them:" >&2
  tail -n 30 "$work"/*.log >&2
fi
exit "$status"
