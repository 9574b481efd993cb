#!/usr/bin/env bash
# kill -9 at random moments while keys are typed into the window (Xvfb), many times: the window
# test that ./test runs a few times, run KILLS times (default 200). Each kill's line in the
# figures: seconds of typing before the kill, Right keys typed by then, Right keys the next
# start's recovery file holds. Prints how much was lost, in keys and in seconds of typing (a key
# every 0.06 s), and the test's verdict (at most the last two seconds lost, nothing invented).
# Usage: [KILLS=N] bench/window/kill_check.sh [BUILD_DIR]   (a build with -DDOODLUX_TESTS=ON)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(realpath -m "${1:-$here/build}")"
kills="${KILLS:-200}"
cmake --build "$build" --target window_tests doodlux >/dev/null
figures="$(mktemp)"
trap 'rm -f "$figures"' EXIT
status=0
DOODLUX_KILLS="$kills" DOODLUX_KILL_FIGURES="$figures" "$build/tests/window/window_tests" \
  --gtest_filter='WindowRun.KilledAtARandomMoment*' --gtest_brief=1 || status=$?
awk -v every=0.06 '{
    n++; lost = $2 - $3; lag = $1 - $3 * every
    if ($3 > 0) kept++
    if (lost > most) most = lost
    if (lag > longest) longest = lag
    total += lost
  } END {
    printf "%d kills, %d with a recovery file (the others before the first journal was due)\n", n, kept
    printf "keys lost: %.1f on average, %d at most; the recovery file %.2f s behind the kill at most\n",
      total / n, most, longest
  }' "$figures"
exit "$status"
