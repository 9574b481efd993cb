#!/usr/bin/env bash
# Measures the window's speed under a virtual X server (Xvfb), as a person would use it:
#   - CPU while the program waits for a key at the drawing screen (the pen cursor blinking), 10 s;
#   - CPU while an arrow key is held with the line on, 10 s;
#   - frames presented, how many showed an unchanged screen or repainted the whole window (at the
#     start, when shown or resized), and the longest wait from a change of the screen to its frame,
#     against the length of a display frame;
#   - the time from start to the first frame shown, the median of several runs.
# CPU is the share of one core, the program's threads together (the share of the thread feeding
# the audio device shown too); the X server's share is shown beside it. The sound goes to SDL's
# stand-in audio device, which asks for a buffer as often as a sound card does.
#
# Usage: bench/window/measure.sh [BUILD_DIR]    (default: build, as ./run uses; built if needed)
# Needs: xvfb, xdotool (tools/packages.sh lists them among the test packages).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(realpath -m "${1:-$here/build}")"
seconds=10
first_frame_runs=5

[ -f "$build/build.ninja" ] || cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target doodlux >/dev/null
program="$build/app/doodlux"

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A 1920x1080 desktop, as many people have.
Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp >"$work/display" 2>/dev/null &
xvfb_pid=$!
pids+=("$xvfb_pid")
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy

# CPU time in nanoseconds of a process's threads (all, or those whose name matches $2), from the
# scheduler's own accounting: exact, where the clock-tick counts of /proc/PID/stat are too coarse.
cpu_ns() {
  local total=0 task
  for task in /proc/"$1"/task/*; do
    if [ -z "${2:-}" ] || grep -q "$2" "$task/comm" 2>/dev/null; then
      total=$((total + $(awk '{print $1}' "$task/schedstat" 2>/dev/null || echo 0)))
    fi
  done
  echo "$total"
}
percent() { awk -v d="$1" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * d / 1e9 / s }'; }
stat_of() { awk -v k="$2" '$1 == k { print $2 }' "$1"; }

# Starts the program in a fresh folder; sets $pid, $window and $stats.
start_program() {
  local folder="$work/run$1"
  mkdir -p "$folder"
  stats="$folder/frames.txt"
  (cd "$folder" && DOODLUX_FRAME_STATS="$stats" exec "$program" --dir . >"$folder/log" 2>&1) &
  pid=$!
  pids+=("$pid")
  window=""
  for _ in $(seq 200); do
    window="$(xdotool search --name '^DOODLUX$' 2>/dev/null | head -n1 || true)"
    [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] || { echo "no window appeared; the program said:" >&2; cat "$folder/log" >&2; exit 1; }
}

stop_program() {
  kill -TERM "$pid"
  wait "$pid" || true
}

# Measures CPU over $seconds: the program's, its audio thread's part of it, and the X server's.
measure() {
  local program_before audio_before xvfb_before
  program_before="$(cpu_ns "$pid")"
  audio_before="$(cpu_ns "$pid" SDLAudio)"
  xvfb_before="$(cpu_ns "$xvfb_pid")"
  sleep "$seconds"
  program_cpu="$(percent $(($(cpu_ns "$pid") - program_before)))"
  audio_cpu="$(percent $(($(cpu_ns "$pid" SDLAudio) - audio_before)))"
  xvfb_cpu="$(percent $(($(cpu_ns "$xvfb_pid") - xvfb_before)))"
}
report_cpu() {
  echo "  CPU ${program_cpu}% of a core, of which the audio device's thread ${audio_cpu}% (X server ${xvfb_cpu}%)"
}

milliseconds() { awk -v s="$(stat_of "$stats" "$1")" 'BEGIN { printf "%.1f", s * 1000 }'; }
report_frames() {
  echo "  frames $(stat_of "$stats" frames), of which $(stat_of "$stats" unchanged_frames) showed an unchanged screen" \
    "and $(stat_of "$stats" repaints) repainted the whole window (the longest in $(milliseconds longest_repaint_s) ms)"
  echo "  longest from a change to its frame $(milliseconds longest_wait_s) ms; a display frame is $(milliseconds frame_s) ms"
}

echo "Waiting for a key at the drawing screen, cursor blinking, ${seconds} s:"
start_program idle
sleep 3  # past the start-up's own pauses, at the key wait
measure
stop_program
report_cpu
report_frames

echo "Holding the Right arrow with the line on, ${seconds} s:"
start_program hold
sleep 3
xdotool windowfocus --sync "$window" key space
sleep 0.5
xdotool keydown Right
measure
xdotool keyup Right
stop_program
report_cpu
report_frames

echo "From start to the first frame shown, ${first_frame_runs} runs:"
firsts=()
for run in $(seq "$first_frame_runs"); do
  start_program "first$run"
  sleep 1
  stop_program
  firsts+=("$(stat_of "$stats" first_frame_s)")
done
printf '%s\n' "${firsts[@]}" | sort -g | awk '{ v[NR] = $1 * 1000 } END {
  printf "  median %.1f ms (runs:", v[int((NR + 1) / 2)]; for (i = 1; i <= NR; ++i) printf " %.1f", v[i]; print ")" }'
