/*
 * Measures each repeated close request from the first one, not the latest: requests at 10.0, 10.3
 * and 10.6 s end in EndNow.
 */
#include "platform/host/close_requests.h"

namespace platform {

CloseRequests::Meaning CloseRequests::request(double now_s) {
  if (!requested_) {
    requested_ = true;
    first_s_ = now_s;
    return Meaning::TypeEscape;
  }
  return now_s - first_s_ < kSameRequest_s ? Meaning::SameRequest : Meaning::EndNow;
}

}  // namespace platform
