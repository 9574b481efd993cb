#include "platform/audio/stall_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::audio {
namespace {

constexpr int kRate = 48000;
constexpr int kFrames = 1024;
constexpr double kBuffer = static_cast<double>(kFrames) / kRate;

struct Case {
  const char* what;
  std::vector<double> first_requests_s;  // then one a buffer, from the last of these on
  int late_request = -1;                 // which of the paced requests comes late, if any
  double late_by_s = 0;
  bool stalls;
};

TEST(StallWatch, ALateRequestAfterTheOpeningIsAStall) {
  // An opening as a sound server makes it: a burst, then a wait before the pace (kSoundServer of
  // tone_placement_test.cpp).
  const std::vector<double> opening{0, 0.0058, 0.0271, 0.0431, 0.4};
  const std::vector<Case> cases{
      {"steady from the start", {0}, -1, 0, false},
      {"an opening's burst and wait", opening, -1, 0, false},
      {"jitter within a buffer", opening, 60, 0.9 * kBuffer, false},
      {"two buffers late", opening, 60, 1.2 * kBuffer, true},
      {"late while still settling", opening, 5, 0.1, false},
      {"late just after settling", opening, 30, 0.06, true},
  };
  for (const Case& c : cases) {
    StallWatch watch(kRate, kFrames);
    for (const double at : c.first_requests_s) watch.asked(at, kFrames);
    double at = c.first_requests_s.back();
    for (int paced = 0; paced < 150; ++paced) {
      at += kBuffer + (paced == c.late_request ? c.late_by_s : 0);
      watch.asked(at, kFrames);
    }
    EXPECT_EQ(watch.stalled(), c.stalls) << c.what;
  }
}

}  // namespace
}  // namespace platform::audio
