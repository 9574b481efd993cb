#!/usr/bin/env python3
"""Measures what a recording of the window's sound holds besides each tone's harmonics.

Usage: alias_check.py RECORDING.f32 TONES.tsv RATE FREQ_HZ...

For every tone of the log at one of the frequencies given that lasts long enough, the steady part
of it in the recording (found as bench/window/sound_check.py places stretches: relative to the first
one) is put under a 7-term Blackman-Harris window (side lobes near -180 dB) and its spectrum
searched, away from the tone's own harmonics below half the rate and from 0 Hz, for the strongest
component: aliases, and anything else that is not the tone. Reported in dB against the tone.
"""
import sys

import numpy

from sound_check import heard_runs, sounding_stretches

# The fade at each end, the start error of a quiet run, and a margin.
TRIM_S = 0.012
SHORTEST_SEGMENT_S = 0.03
BLACKMAN_HARRIS_7 = [0.27105140069342, 0.43329793923448, 0.21812299954311, 0.06592544638803,
                     0.01081174209837, 0.00077658482522, 0.00001388721735]
MAIN_LOBE_BINS = 8  # half the main lobe's width, in bins of the segment's length


def window(n):
    k = numpy.arange(n) / n
    return sum((-1) ** i * a * numpy.cos(2 * numpy.pi * i * k) for i, a in enumerate(BLACKMAN_HARRIS_7))


def worst_alias_db(segment, freq, rate):
    n = len(segment)
    padded = 8 * n
    spectrum = numpy.abs(numpy.fft.rfft(segment * window(n), padded))
    freqs = numpy.fft.rfftfreq(padded, 1 / rate)
    lobe_hz = MAIN_LOBE_BINS * rate / n
    tone = spectrum[numpy.abs(freqs - freq) < lobe_hz].max()
    away = numpy.abs(freqs) > lobe_hz
    for k in range(1, int(rate / 2 / freq) + 1, 2):
        away &= numpy.abs(freqs - k * freq) > lobe_hz
    return 20 * numpy.log10(spectrum[away].max() / tone)


def main():
    recording, log, rate = sys.argv[1], sys.argv[2], int(sys.argv[3])
    wanted = [float(f) for f in sys.argv[4:]]
    samples = numpy.fromfile(recording, dtype=numpy.float32).astype(numpy.float64)
    with open(log) as f:
        tones = [tuple(float(v) for v in line.split("\t")) for line in f if line.strip()]
    stretches = sounding_stretches(tones, rate)
    runs = heard_runs(samples.tolist(), rate)
    origin_asked, origin_heard = stretches[0][0], runs[0][0]
    for freq in wanted:
        results = []
        for start, tone_freq, duration in tones:
            if abs(tone_freq - freq) > 0.5 or duration - 2 * TRIM_S < SHORTEST_SEGMENT_S:
                continue
            first = origin_heard + round((start - origin_asked + TRIM_S) * rate)
            last = origin_heard + round((start + duration - origin_asked - TRIM_S) * rate)
            results.append(worst_alias_db(samples[first:last], freq, rate))
        if results:
            print(f"  {freq:g} Hz: worst {max(results):.1f} dBc over {len(results)} tones")
        else:
            print(f"  {freq:g} Hz: no tone long enough")


if __name__ == "__main__":
    main()
