#pragma once
// The program's own time: where its last sound or wait ends, so that what follows counts on from
// there rather than from when the program's thread woke.
//
// A real host's thread comes back from a wait a little late, more so on a busy machine. While it
// is back within the host's sound lag (Host::sound_lag_s) of where the last sound or wait ended,
// the program is taken to stand there: a tone that follows a tone goes at its end, and a pause
// that follows a wait ends at a deadline counted from the wait's end, so a late wake is caught up
// by what comes next and lateness never adds up. Later than that, the program has rested, and
// carries on from the host's now. A host whose waits are never late (lag 0) sees no difference.
#include <limits>

namespace platform {

class Host;

class Timeline {
 public:
  explicit Timeline(const Host& host);

  // Where the program stands now: the end of its last sound or wait while the host is no further
  // past it than the lag, else the host's now.
  double now_s() const;

  // The program's last sound or wait now ends at t_s, if that is later than before.
  void reach(double t_s);

 private:
  const Host& host_;
  double reached_s_ = -std::numeric_limits<double>::infinity();
};

}  // namespace platform
