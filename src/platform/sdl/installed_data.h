#pragma once
// The program's read-only data, found beside the program itself: share/ under the prefix it is
// installed in (wherever that prefix was moved), and the same place in the build tree.
#include <filesystem>

namespace platform::sdl {

// The title drawing the program is shipped with; empty when the program's own place is unknown.
std::filesystem::path installed_title_drawing();

// The icon the window shows, a PNG; empty when the program's own place is unknown.
std::filesystem::path installed_window_icon();

}  // namespace platform::sdl
