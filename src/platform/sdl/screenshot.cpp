/*
 * Turns the screen into a PNG in memory, then writes it under a name made from the local time, and
 * words the title text for either result.
 */
#include "platform/sdl/screenshot.h"

#include "platform/files/local_date_time.h"
#include "platform/files/replacement_file.h"
#include "platform/image_files/png_file.h"
#include "platform/picture/still_picture.h"

namespace platform::sdl {

std::string save_screenshot(const Screen& screen, const std::filesystem::path& folder) {
  const std::string png = image_files::encode_monitor_png(screen, kScreenHeight, picture::kScreenshotWidth);
  // The name actually used is returned, since a suffix may have been added to the stamp.
  return write_new_file(folder, "DOODLUX-" + local_date_time_stamp(), ".png", png);
}

std::string screenshot_title(const std::string& saved_name) {
  return "DOODLUX - picture saved as " + saved_name;
}

std::string screenshot_failed_title(const std::string& reason) {
  return "DOODLUX - the picture could not be saved: " + reason;
}

}  // namespace platform::sdl
