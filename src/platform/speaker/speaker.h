#pragma once
// The speaker: a queue of tones played one after another, and a tune player.
//
// Tone durations are clock ticks of 1/18.2 s. A tone waits (through the host) for the sound
// before it to end, starts, tells the host, and returns at once. A tune plays its notes the same
// way and returns when its last note has ended. Tones start on the program's timeline: one that
// follows another goes at its end, however late the program's thread came back (Timeline).
#include <string_view>

#include "platform/speaker/timeline.h"
#include "platform/speaker/tune.h"

namespace platform {

class Host;

inline constexpr double kTickSeconds = 1.0 / 18.2;

class Speaker {
 public:
  Speaker(Host& host, Timeline& timeline);

  // Plays freq_hz for duration_ticks. 37..32767 Hz are accepted; 32000 Hz and above are silence
  // of that length (still reported to the host with its frequency, still queued). Refused,
  // returning false with nothing queued and no wait: a frequency outside 37..32767, a duration
  // that is negative, not finite or above 65535 ticks.
  bool tone(double freq_hz, double duration_ticks);

  // Plays a tune of commands, letters in either case, numbers in decimal, no spaces needed:
  //   L n  note length 1/n, n 1..64        T n  tempo in quarter notes a minute, 32..255
  //   N n  play note n at 440*2^((n-34)/12) Hz, n 1..84; N0 is a rest
  // A note lasts 240/(T*L) s and sounds for its first 7/8; the rest of it is silent. Length and
  // tempo persist between tunes (initially L4, T120). The whole text is checked first: an unknown
  // letter, a missing number or a value outside its range refuses it (returns false, nothing
  // played, no state changed). Returns after the last note has ended.
  bool play_tune(std::string_view commands);

  // Host time at which the queued sound ends (in the past when the speaker is quiet).
  double busy_until_s() const;

  // While muted, tone and play_tune check and accept as ever (a tune's length and tempo still
  // persist) but queue nothing, tell the host nothing and never wait: for work that must be
  // silent and instant, such as rebuilding a picture.
  void set_muted(bool muted);

 private:
  // Waits for the queued sound to end, then starts one segment and tells the host.
  void queue(double freq_hz, double duration_s);

  Host& host_;
  Timeline& timeline_;
  double busy_until_s_ = 0;
  bool muted_ = false;
  TuneSettings tune_settings_;
};

}  // namespace platform
