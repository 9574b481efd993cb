#!/usr/bin/env bash
# Measures the window under a virtual X server (Xvfb), with its sound going to a private sound
# server (PulseAudio) whose only output is a null sink, as a person would use it:
#   - the sound, recorded from the sink: the title replay, and a drawing typed with pauses long
#     enough for the audio device to close and open again; dropouts, start errors and durations
#     against the program's own log of its tones (bench/window/sound_check.py), and how often the
#     device ran dry, from the sound server's log (a dropout it does not count was placed so);
#   - CPU and wakeups, each thread's and in all, while the program waits for a key at the
#     drawing screen (the pen cursor blinking), 10 s;
#   - the same while an arrow key is held with the line on, 10 s;
#   - frames presented, how many showed an unchanged screen or repainted the whole window (at the
#     start, when shown or resized), and the longest wait from a change of the screen to its frame,
#     against the length of a display frame;
#   - the time from start to the first frame shown, the median of several runs.
# CPU is the share of one core; the X server's share is shown beside it. LOAD=N runs N busy loops
# during the sound runs, to see the sound survive a loaded machine; CORES=LIST pins the program and
# those loops to the same cores (taskset), so the load competes with the program's own threads;
# RUNS=N repeats the sound runs. The title replay's tones are compared with a headless run's, tone
# by tone. Everything runs as a normal user, as people run the program (no real-time priority
# unless a service grants it): run as root, the script runs itself as the user doodlux-bench,
# made if needed. AS_ROOT=1 stays root instead, where the audio device's thread gets the real-time
# scheduling that RTKit would grant a normal user.
#
# Usage: [LOAD=N] [CORES=LIST] [RUNS=N] [AS_ROOT=1] [SOUND_ONLY=1] [KEEP=1] bench/window/measure.sh [BUILD_DIR]
#   The loaded run: LOAD=8 CORES=0,1 RUNS=10 SOUND_ONLY=1 bench/window/measure.sh
#   BUILD_DIR: default build, as ./run uses; built if needed. SOUND_ONLY=1 stops after the sound
#   runs; KEEP=1 leaves the work folder (recordings, tone logs, the program's output) in place, for
#   bench/window/sound_check.py --each to list every stretch of sound.
# Needs: xvfb, xdotool, pulseaudio, pulseaudio-utils, python3, python3-numpy (tools/packages.sh,
# BENCH_PACKAGES).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(realpath -m "${1:-$here/build}")"
seconds=10
first_frame_runs=5
load="${LOAD:-0}"
runs="${RUNS:-1}"
pin=()
[ -z "${CORES:-}" ] || pin=(taskset -c "$CORES")
rate=48000

if [ -z "${BENCH_AS_USER:-}" ]; then
  [ -f "$build/build.ninja" ] || cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target doodlux >/dev/null
fi
program="$build/app/doodlux"
if [ "$(id -u)" -eq 0 ] && [ -z "${AS_ROOT:-}" ]; then
  id -u doodlux-bench >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin doodlux-bench
  exec runuser -u doodlux-bench -- env BENCH_AS_USER=1 "${BASH_SOURCE[0]}" "$build"
fi

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "${KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

# A 1920x1080 desktop, as many people have. -noreset: the server stays up when the last program
# leaves, ready for the next run.
Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp -noreset >"$work/display" 2>/dev/null &
xvfb_pid=$!
pids+=("$xvfb_pid")
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
display_number="$(head -n1 "$work/display")"
export DISPLAY=":$display_number"
unset WAYLAND_DISPLAY

# The sound server, private to this run, playing into a null sink of mono float samples, so
# silence in a recording is exact zeros. Its log (at the debug level) says when a stream ran dry.
mkdir -p "$work/pulse"
export PULSE_RUNTIME_PATH="$work/pulse" PULSE_SERVER="unix:$work/pulse/native"
HOME="$work/pulse" pulseaudio -n --log-level=debug --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native" \
  -L "module-null-sink sink_name=doodlux format=float32le rate=$rate channels=1" \
  --log-target=file:"$work/pulse/log" &
pids+=("$!")
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
pactl info >/dev/null || { echo "the sound server did not start:" >&2; cat "$work/pulse/log" >&2; exit 1; }
export SDL_AUDIODRIVER=pulseaudio

# CPU time in nanoseconds of a process's threads together, from the scheduler's own accounting:
# exact, where the clock-tick counts of /proc/PID/stat are too coarse.
cpu_ns() {
  local total=0 task
  for task in /proc/"$1"/task/*; do
    total=$((total + $(awk '{print $1}' "$task/schedstat" 2>/dev/null || echo 0)))
  done
  echo "$total"
}
percent() { awk -v d="$1" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * d / 1e9 / s }'; }
stat_of() { awk -v k="$2" '$1 == k { print $2 }' "$1"; }

# Starts the program in a fresh folder (with the title drawing when $2 is "title"); sets $pid,
# $window, $stats and $tones.
start_program() {
  local folder="$work/run$1"
  mkdir -p "$folder"
  [ "${2:-}" != title ] || cp "$here/assets/DOODLUX.DAT" "$folder/"
  stats="$folder/frames.txt"
  tones="$folder/tones.tsv"
  (cd "$folder" && DOODLUX_FRAME_STATS="$stats" DOODLUX_TONE_LOG="$tones" exec "${pin[@]}" "$program" --dir . >"$folder/log" 2>&1) &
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

# Each thread's CPU time in nanoseconds and times scheduled in (every wakeup is one), from the
# scheduler's own accounting ("name cpu_ns runs" lines; threads of one name summed).
thread_counts() {
  local task
  for task in /proc/"$1"/task/*; do
    printf '%s %s\n' "$(tr ' ' _ <"$task/comm" 2>/dev/null)" "$(awk '{print $1, $3}' "$task/schedstat" 2>/dev/null)"
  done | awk 'NF == 3 { cpu[$1] += $2; runs[$1] += $3 } END { for (t in cpu) print t, cpu[t], runs[t] }'
}

# Measures over $seconds: CPU and wakeups of each of the program's threads and of all together,
# and the X server's CPU.
measure() {
  local before="$work/before" after="$work/after" xvfb_before
  thread_counts "$pid" >"$before"
  xvfb_before="$(cpu_ns "$xvfb_pid")"
  sleep "$seconds"
  thread_counts "$pid" >"$after"
  xvfb_cpu="$(percent $(($(cpu_ns "$xvfb_pid") - xvfb_before)))"
  # Threads that came or went meanwhile count from or to nothing.
  threads_report="$(awk -v s="$seconds" 'NR == FNR { cpu[$1] = $2; runs[$1] = $3; next }
    { d = $2 - cpu[$1]; w = $3 - runs[$1]; tc += d; tw += w
      printf "    %-16s %5.2f%% of a core, %6.1f wakeups a second\n", $1, 100 * d / 1e9 / s, w / s
      delete cpu[$1] }
    END { for (t in cpu) printf "    %-16s (ended)\n", t
      printf "    %-16s %5.2f%% of a core, %6.1f wakeups a second\n", "all threads", 100 * tc / 1e9 / s, tw / s }' \
    "$before" "$after")"
}
report_cpu() {
  echo "$threads_report"
  echo "    (X server ${xvfb_cpu}% of a core)"
}

milliseconds() { awk -v s="$(stat_of "$stats" "$1")" 'BEGIN { printf "%.1f", s * 1000 }'; }
report_frames() {
  echo "  frames $(stat_of "$stats" frames), of which $(stat_of "$stats" unchanged_frames) showed an unchanged screen" \
    "and $(stat_of "$stats" repaints) repainted the whole window (the longest in $(milliseconds longest_repaint_s) ms)"
  echo "  longest from a change to its frame $(milliseconds longest_wait_s) ms; a display frame is $(milliseconds frame_s) ms"
}

# Records the null sink into $work/$1.f32 while the commands that follow run.
record() {
  local name="$1"
  shift
  # A short latency keeps the null sink playing in small blocks, as a sound card does; by default it
  # sleeps in blocks of up to 2 s, and a newly opened stream waits for the block to end.
  parec --latency-msec=10 -d doodlux.monitor --raw --format=float32le --rate="$rate" --channels=1 >"$work/$name.f32" &
  local recorder=$!
  pids+=("$recorder")
  sleep 2.5  # a sink just started still sleeps out its first long block
  "$@"
  sleep 0.5
  kill "$recorder"
  wait "$recorder" 2>/dev/null || true
}

load_note=""
[ "$load" -eq 0 ] || load_note=" with $load busy loops"
[ -z "${CORES:-}" ] || load_note="$load_note, the program and the loops on cores $CORES"
load_pids=()
start_load() {
  for _ in $(seq "$load"); do
    "${pin[@]}" sh -c 'while :; do :; done' &
    load_pids+=("$!")
    pids+=("$!")
  done
}
stop_load() {
  for load_pid in "${load_pids[@]}"; do kill "$load_pid" 2>/dev/null || true; done
  load_pids=()
}

title_replay() {
  start_program "title$run" title
  sleep 15  # the title replays in about 12 s
  stop_program
}

# The title replay's tones on the headless host's virtual clock, once: the timing the window keeps to.
headless_title_tones() {
  local folder="$work/headless"
  if [ ! -d "$folder" ]; then
    mkdir -p "$folder"
    cp "$here/assets/DOODLUX.DAT" "$folder/"
    echo "wait 15" >"$folder/script"
    (cd "$folder" && "$program" --headless --script script --dir . --tones tones.tsv >/dev/null)
  fi
  echo "$folder/tones.tsv"
}

# Dots, colour notes, the line switch, circles, a square and a fill, with pauses between them
# long enough for the audio device to close and open again.
typed_drawing() {
  start_program "drawing$run"
  sleep 3
  xdotool windowfocus --sync "$window"
  local keys key_names
  for keys in "Return" "plus plus plus" "space" "Right Right Right" "space" "minus" "asterisk" \
    "Down Down Down Down Down Down" "period" "slash" "Up Up Up Up Up Up Up Up Up Up" "Return Return" "0"; do
    read -ra key_names <<<"$keys"
    xdotool key --delay 150 "${key_names[@]}"
    sleep 3.5
  done
  stop_program
}

# How often the device ran dry since the last call, as the sound server saw it: a stream starts
# dry (its first sound "ends an underrun"), so each further end of one is the device running dry,
# where a dropout in the recording that this does not count was placed by the program.
streams_seen=0 refills_seen=0
report_underruns() {
  local streams refills
  streams="$(grep -c 'Created input .* "Audio Stream"' "$work/pulse/log" || true)"
  refills="$(grep -c 'end of underrun' "$work/pulse/log" || true)"
  echo "  the device running dry, as the sound server counts it: $((refills - refills_seen - (streams - streams_seen))) times"
  streams_seen="$streams" refills_seen="$refills"
}

for run in $(seq "$runs"); do
  [ "$runs" -eq 1 ] || echo "Run $run of $runs:"
  echo "Sound of the title replay$load_note:"
  start_load
  record "title$run" title_replay
  stop_load
  python3 "$here/bench/window/sound_check.py" --onsets "$(headless_title_tones)" "$work/title$run.f32" "$tones" "$rate"
  report_underruns

  echo "Sound of a typed drawing, with pauses$load_note:"
  start_load
  record "drawing$run" typed_drawing
  stop_load
  python3 "$here/bench/window/sound_check.py" "$work/drawing$run.f32" "$tones" "$rate"
  report_underruns
  if [ "$load" -eq 0 ]; then
    # The alarm's long tones and the colour notes the drawing plays (notes 35 to 37), where the
    # recording lines up with the log to a few ms.
    echo "  besides each tone's harmonics, the strongest component (7-term Blackman-Harris window):"
    python3 "$here/bench/window/alias_check.py" "$work/drawing$run.f32" "$tones" "$rate" 2000 2500 \
      466.1637615180899 493.8833012561241 523.2511306011972
  fi
done

[ -z "${SOUND_ONLY:-}" ] || exit 0

echo "Waiting for a key at the drawing screen, cursor blinking, ${seconds} s:"
start_program idle
sleep 4  # past the start-up's own pauses and sounds, at the key wait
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
