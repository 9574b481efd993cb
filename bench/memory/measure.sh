#!/usr/bin/env bash
# Measures the peak memory (VmHWM, as getrusage reports it through /usr/bin/time) of the export and
# of headless runs at their largest, each under an address-space limit (prlimit --as) so that a
# regression fails instead of swapping the machine:
#   - export of /dev/zero (refused at once), of a 1 GB file (a legal 5000-row drawing followed by
#     a gigabyte of nothing, sparse), and of a 1 GB file of nothing;
#   - the longest legal drawing (5000 big circles, about 3.7 hours of sound) to WAV, FLAC, Ogg and
#     GIF, the GIF also at the slowest and the fastest speeds;
#   - headless scripts of 100 million keys and of one 50 MB `type` line, and the load of a drawing
#     file of 1.1 million rows.
# Each run must stay below BOUND_MB (64) and end with its expected status. Figures go to
# docs/memory.md by hand.
#
# Usage: [QUICK=1] bench/memory/measure.sh [BUILD_DIR]
#   QUICK=1 leaves out the 100-million-key script (about a minute on its own).
# Needs: time (tools/packages.sh, BENCH_PACKAGES).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(realpath -m "${1:-$here/build}")"
program="$build/app/doodlux"
bound_mb=64
limit_mb=512
[ -x "$program" ] || cmake --build "$build" --target doodlux
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# Rows written as a save writes them: ten a line.
rows_file() {
  python3 - "$@" <<'PY'
import sys
out, header, row, count = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
with open(out, "w", newline="") as f:
    f.write(header + "\r\n")
    for i in range(1, count + 1):
        f.write(row + ("\r\n" if i % 10 == 0 else ","))
    f.write("0,0,<END>\r\n" if len(sys.argv) < 6 else "")
PY
}

rows_file circles.dwg " 5000 , 2 , 320 , 170 , 14 , 0 " "0,42" 5000
rows_file huge.dwg " 5000 , 0 , 10 , 50 , 12 , 15 " "300,100" 5000 open
truncate -s +1G huge.dwg
truncate -s 1G nothing.dwg
mkdir -p folder
rows_file folder/DOODLUX0.DWG " 0 , 0 , 300 , 100 , 15 , 0 " "300,100,310,100" 550000
printf 'key L\nkey 0\n' >load.script
python3 -c "import sys; sys.stdout.write('key x 10000\n' * 10000)" >keys.script
python3 -c "import sys; sys.stdout.write('type ' + 'x' * 50_000_000 + '\n')" >type.script

failed=0
printf '%-44s %8s %7s %s\n' "run" "peak MB" "seconds" "status"
# name, expected status, then the command
measure() {
  local name="$1" expected="$2"
  shift 2
  local status=0
  /usr/bin/time -f '%M %e' -o time.txt prlimit --as=$((limit_mb << 20)) "$@" >/dev/null 2>run.err || status=$?
  local kb seconds
  read -r kb seconds < <(tail -n 1 time.txt)
  local mb=$((kb / 1024))
  local verdict="$status"
  if [ "$status" -ne "$expected" ] || [ "$mb" -ge "$bound_mb" ]; then
    verdict="$status (expected $expected, below $bound_mb MB): $(head -c 200 run.err)"
    failed=1
  fi
  printf '%-44s %8s %7s %s\n' "$name" "$mb" "$seconds" "$verdict"
}

measure "export /dev/zero" 1 "$program" export /dev/zero out.png
measure "export 1 GB (5000 rows, then nothing)" 0 "$program" export huge.dwg huge.png
measure "export 1 GB of nothing" 1 "$program" export nothing.dwg nothing.png
measure "export 5000 circles to WAV" 0 "$program" export circles.dwg circles.wav
measure "export 5000 circles to FLAC" 0 "$program" export circles.dwg circles.flac
measure "export 5000 circles to Ogg" 0 "$program" export circles.dwg circles.ogg
measure "export 5000 circles to GIF" 0 "$program" export circles.dwg circles.gif
measure "export 5000 circles to GIF, --speed 0.01" 0 "$program" export circles.dwg slow.gif --speed 0.01 --pixels
measure "export 5000 circles to GIF, --speed 10000" 0 "$program" export circles.dwg fast.gif --speed 10000
if [ -z "${QUICK:-}" ]; then
  measure "headless: 100M keys" 0 "$program" --headless --script keys.script --dir folder
fi
measure "headless: one 50 MB type line" 0 "$program" --headless --script type.script --dir folder
measure "headless: load of 1.1M rows" 0 "$program" --headless --script load.script --dir folder
stat -c '%12s %n' circles.wav circles.flac circles.ogg circles.gif slow.gif fast.gif
exit "$failed"
