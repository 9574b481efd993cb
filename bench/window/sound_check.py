#!/usr/bin/env python3
"""Compares a recording of the window's sound with the tones the program played.

Usage: sound_check.py [--each] [--onsets HEADLESS.tsv] RECORDING.f32 TONES.tsv [RATE]

RECORDING is raw mono float32 at RATE (default 48000) samples a second, taken from a null sink,
so silence is exact zeros. TONES is the program's tone log (start, frequency, duration in seconds
on the program's clock). Tones that follow on without a gap sound as one stretch; each stretch is
found in the recording by its start, placed relative to the first stretch, and reports:
  - dropouts: runs of exact silence inside a stretch (the device ran dry);
  - start errors: how far each stretch starts from its place on the program's clock, relative to
    the first stretch;
  - durations: each heard stretch's length against the length asked, in samples (a constant
    difference is the fade-out; any spread is a tone cut short or stretched).
It also reports, from the tone log alone, the gaps inside sweeps and buzzes (a tone starting a
moment after the one before ended, where the program asked for none: its thread woke late).
--onsets compares every tone's start with a headless run's (same drawing), both relative to the
first tone. --each lists every stretch.
"""
import array
import sys

SILENT_FROM_HZ = 32000
HIGHEST_SHARE_OF_RATE = 0.45  # as the synthesis: tones above this share of the rate are silent
RAMP_S = 0.0015  # the synthesis's fade: stretches closer than this sound as one
# Zero runs shorter than this are a square wave passing through 0, not silence.
SHORTEST_GAP_S = 0.0003
# A stretch is looked for this far around its expected place.
SEARCH_S = 0.1
TICK_S = 1 / 18.2
# Longer than a late wake: one sweep ended, and another began after a key.
LONGEST_LATE_S = 0.1
BUZZ_PAUSE_HZ = 32767


def inside_a_sweep_or_buzz(tone, following):
    """Whether the gap between two tones lies inside a sweep (steps of 50/f ticks) or a buzz (tones
    between the buzz's own silences): sounds the program plays without a rest, whatever keys come."""
    def sweep_step(t):
        return abs(t[1] * t[2] - 50 * TICK_S) < 1e-6

    return (sweep_step(tone) and sweep_step(following)) or BUZZ_PAUSE_HZ in (tone[1], following[1])


def tone_log_gaps(tones):
    """Gaps in seconds inside sweeps and buzzes, as the program started the tones."""
    gaps = []
    for tone, following in zip(tones, tones[1:]):
        gap = following[0] - (tone[0] + tone[2])
        if 1e-6 < gap < LONGEST_LATE_S and inside_a_sweep_or_buzz(tone, following):
            gaps.append(gap)
    return gaps


def report_onsets(tones, headless):
    """Each tone's start against the headless run's, both relative to the first tone."""
    if len(tones) != len(headless):
        print(f"  onsets: {len(tones)} tones against {len(headless)} headless: not the same run")
        return
    errors_ms = [1000 * ((t[0] - tones[0][0]) - (h[0] - headless[0][0])) for t, h in zip(tones, headless)]
    worst = max(errors_ms, key=abs)
    beyond = sum(abs(e) > 2 for e in errors_ms)
    print(
        f"  onsets against the headless run: worst {worst:+.2f} ms, last {errors_ms[-1]:+.2f} ms, "
        f"{beyond} of {len(errors_ms)} beyond 2 ms"
    )


def sounding_stretches(tones, rate):
    """(start_s, asked_s) of every stretch of sound in the tone log, in order."""
    stretches = []
    for start, freq, duration in tones:
        if not (0 < freq < SILENT_FROM_HZ and freq < HIGHEST_SHARE_OF_RATE * rate) or duration <= 0:
            continue
        if stretches and start - (stretches[-1][0] + stretches[-1][1]) < RAMP_S + SHORTEST_GAP_S:
            stretches[-1][1] = start + duration - stretches[-1][0]
        else:
            stretches.append([start, duration])
    return stretches


def heard_runs(samples, rate):
    """[first, last] sample of every run of sound, zero runs shorter than the shortest gap inside."""
    shortest_gap = int(SHORTEST_GAP_S * rate)
    runs = []
    i, n = 0, len(samples)
    while i < n:
        if samples[i] == 0:
            i += 1
            continue
        first = i
        last = i
        while i < n and (samples[i] != 0 or i - last < shortest_gap):
            if samples[i] != 0:
                last = i
            i += 1
        runs.append([first, last])
    return runs


def main():
    args = sys.argv[1:]
    each = args[:1] == ["--each"]
    if each:
        args = args[1:]
    headless = None
    if args[:1] == ["--onsets"]:
        with open(args[1]) as f:
            headless = [tuple(float(v) for v in line.split("\t")) for line in f if line.strip()]
        args = args[2:]
    recording, log = args[0], args[1]
    rate = int(args[2]) if len(args) > 2 else 48000
    samples = array.array("f")
    with open(recording, "rb") as f:
        samples.frombytes(f.read())
    with open(log) as f:
        tones = [tuple(float(v) for v in line.split("\t")) for line in f if line.strip()]
    gaps = tone_log_gaps(tones)
    print(
        f"  tone log: {len(gaps)} gaps inside sweeps and buzzes"
        + (f" ({1000 * sum(gaps):.1f} ms in all, the longest {1000 * max(gaps):.1f} ms)" if gaps else "")
    )
    if headless is not None:
        report_onsets(tones, headless)
    stretches = sounding_stretches(tones, rate)
    runs = heard_runs(samples, rate)
    if not stretches or not runs:
        print(f"  nothing to compare: {len(stretches)} stretches asked, {len(runs)} heard")
        return
    origin_asked = stretches[0][0]
    origin_heard = runs[0][0]
    starts_ms, length_errors, gaps_ms = [], [], []
    missing = broken = 0
    next_run = 0
    for start, asked in stretches:
        expected = origin_heard + round((start - origin_asked) * rate)
        # The heard run starting nearest its expected place, among those not yet taken.
        best = None
        for k in range(next_run, len(runs)):
            if runs[k][0] > expected + SEARCH_S * rate:
                break
            if abs(runs[k][0] - expected) <= SEARCH_S * rate and (
                best is None or abs(runs[k][0] - expected) < abs(runs[best][0] - expected)
            ):
                best = k
        if best is None:
            missing += 1
            if each:
                print(f"    {start:10.4f} s  {asked * 1000:7.1f} ms asked: not heard")
            continue
        first = runs[best][0]
        asked_samples = round(asked * rate)
        end = first + asked_samples
        last = runs[best][1]
        k = best + 1
        gaps_here = 0
        while k < len(runs) and runs[k][0] < end:  # sound resuming inside the stretch: a dropout
            gaps_ms.append(1000 * (runs[k][0] - runs[k - 1][1] - 1) / rate)
            gaps_here += 1
            last = runs[k][1]
            k += 1
        broken += gaps_here > 0
        next_run = k
        starts_ms.append(1000 * (first - expected) / rate)
        length_errors.append(last + 1 - first - asked_samples)
        if each:
            print(
                f"    {start:10.4f} s  {asked * 1000:7.1f} ms asked: start {starts_ms[-1]:+6.1f} ms, "
                f"length {length_errors[-1]:+d}, {gaps_here} gaps"
            )
    heard = len(starts_ms)
    print(f"  {len(stretches)} stretches of sound asked ({len(tones)} tones), {heard} heard, {missing} missing")
    if gaps_ms:
        print(
            f"  dropouts: {len(gaps_ms)} ({min(gaps_ms):.1f}-{max(gaps_ms):.1f} ms), "
            f"{broken} stretches broken ({100 * broken / heard:.1f}%)"
        )
    else:
        print("  dropouts: none")
    if heard:
        worst = max(starts_ms, key=abs)
        late = sum(abs(s) > 10 for s in starts_ms)
        print(
            f"  start error: worst {worst:+.1f} ms, range {min(starts_ms):+.1f} to {max(starts_ms):+.1f} ms, "
            f"{late} beyond 10 ms"
        )
        spread = sorted(set(length_errors))
        shown = ", ".join(f"{e:+d}" for e in spread[:8]) + (" ..." if len(spread) > 8 else "")
        print(f"  heard minus asked length (samples, fade-out included): {shown}")


if __name__ == "__main__":
    main()
