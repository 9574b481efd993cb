#pragma once
// The local date and time of the real clock, for names of files that must sort by when they were
// made (the program's own clock knows only the time of day).
#include <string>

namespace platform {

// "YYYYMMDD-HHMMSS", local time.
std::string local_date_time_stamp();

}  // namespace platform
