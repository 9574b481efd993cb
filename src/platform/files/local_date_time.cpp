/*
 * Turns the system clock's current second into fixed-width text, largest unit first, through the
 * reentrant localtime_r and strftime.
 */
#include "platform/files/local_date_time.h"

#include <array>
#include <ctime>

namespace platform {

std::string local_date_time_stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 32> text{};
  const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
  return {text.data(), length};
}

}  // namespace platform
