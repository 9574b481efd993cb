#pragma once
// Where each of the speaker's tones goes on an audio device's own sample count.
//
// The device's clock is the count of samples it has asked for. Sample n plays at host time
// origin + n / rate, a small lag behind the program, so that a tone the program started just
// before a request (its start already in the past) still plays from its first sample. The origin
// is learnt from the times of the requests: each request is compared with where the origin puts
// it and a small share of the difference is taken in, so a request that comes early or late (a
// busy machine) moves the sound by a fraction of a millisecond, while a device clock running a
// little fast or slow is followed within seconds. A device just opened asks in a burst to fill
// its buffer and then waits while the sound server starts playing, so for its first moments each
// request sets the origin; after that only a request further off than the lag (the device
// stalled) does; the first tones of an opening may so come a few milliseconds off the rest
// (docs/sound-timing.md).
//
// A tone lasts its length rounded to the sample, whatever the origin does (but for a rest catching
// up, LateJoins). A tone that starts where the one before it ended, or a moment after
// (kJoinSeconds), keeps that gap to the sample, so tunes, buzzes and sweeps keep their rhythm and no
// origin change can open a silence inside a sound (the origin of a device just opened moves by
// several milliseconds from one request to the next); only a tone after a rest is placed by the
// origin, and so takes in any steering.
// A tone that would start where the device has already played, or before the tone ahead of it has
// ended, starts as soon as it can: late, but whole. Tones are best placed when the device asks for
// the samples they start in (due), when the origin is as good as it gets.
#include <cstdint>
#include <limits>

#include "platform/host/host.h"

namespace platform::audio {

// A tone on the device's sample count: it sounds from sample `first` for `samples` samples.
struct PlacedTone {
  std::int64_t first = 0;
  std::int64_t samples = 0;
  double freq_hz = 0;
  friend bool operator==(const PlacedTone&, const PlacedTone&) = default;
};

class TonePlacement {
 public:
  // Gaps this short are heard as a break inside one sound rather than as a rest between sounds.
  static constexpr double kJoinSeconds = 0.01;
  // A newly opened device asks for a buffer at once and then waits for its sound server before it
  // settles into its pace (docs/sound-timing.md): longer than that wait, counted in its samples.
  static constexpr double kSettlingSeconds = 0.5;

  // What a sound does when one of its tones came late (the device had played past where it should
  // have started): keep the gaps the program left, so the lateness carries on to the end of the
  // sound, or take it back from the gaps and silent tones (rests) that follow, down to none, until
  // the tones are where the origin says they belong. Only an origin that keeps still can catch up
  // so (on a device that settles, it moves by milliseconds and the gaps would move with it).
  enum class LateJoins { keep_gaps, catch_up };

  // steer_s: how long the origin takes to follow most of a lasting difference.
  TonePlacement(int sample_rate, double lag_s, double steer_s, LateJoins late_joins = LateJoins::keep_gaps);

  // The device asks, at host time now_s, for `frames` samples from sample `next` on (the count of
  // samples it asked for before).
  void device_asks(double now_s, std::int64_t next, int frames);

  // Whether `tone`, the next to place, starts before sample `end`.
  bool due(const Tone& tone, std::int64_t end) const;

  // Where `tone` goes; tones come in order of start time, after at least one request. `audible`:
  // whether it sounds (a silent one is a rest).
  PlacedTone place(const Tone& tone, bool audible = true);

  double lag_s() const { return lag_s_; }

 private:
  double rate_;
  double lag_s_;
  // The first sample of the tone: after the tone ahead of it, with the gap the program left, when
  // it joins on; else where the origin puts it (at or after its start, as the synthesis starts a
  // tone), and never before the tone ahead of it has ended.
  std::int64_t first_sample(const Tone& tone) const;

  LateJoins late_joins_;
  double steer_per_s_;           // share of the difference taken in per second of samples asked
  std::int64_t settled_from_;    // the first sample asked for after the device's first moments
  bool anchored_ = false;        // whether origin_s_ has been set by a request
  double origin_s_ = 0;          // host time of sample 0
  std::int64_t playable_ = 0;    // first sample the device has not yet been given
  std::int64_t placed_end_ = 0;  // sample after the last tone placed
  // Host time at which that tone ends, as the program asked; none yet: long ago.
  double placed_end_s_ = -std::numeric_limits<double>::infinity();
};

}  // namespace platform::audio
