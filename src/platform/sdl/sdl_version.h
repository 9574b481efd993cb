#pragma once
// The version of the SDL library the program runs on (not the one it was built against), as
// "2.26.5", for --version and bug reports.
#include <string>

namespace platform::sdl {

std::string running_sdl_version();

}  // namespace platform::sdl
