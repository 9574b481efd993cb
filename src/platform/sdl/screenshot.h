#pragma once
// PrintScreen in the window: the whole screen as shown, in its 4:3 shape, saved as a new PNG
// DOODLUX-YYYYMMDD-HHMMSS.png in the drawings folder (a -2, -3... suffix when that name is taken;
// no file is ever replaced).
#include <filesystem>
#include <string>

#include "platform/screen/screen.h"

namespace platform::sdl {

// Saves the screenshot and returns the file's name. Throws FileError when it cannot be written.
std::string save_screenshot(const Screen& screen, const std::filesystem::path& folder);

// What the window's title says for a while after PrintScreen.
std::string screenshot_title(const std::string& saved_name);
std::string screenshot_failed_title(const std::string& reason);

}  // namespace platform::sdl
