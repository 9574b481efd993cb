/*
 * Takes the first absolute base of the two given and only joins paths: nothing is looked up or
 * made on disk, and an empty value counts as unset.
 */
#include "platform/files/state_folder.h"

namespace platform {
namespace {

bool is_absolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::optional<std::filesystem::path> state_folder(const char* xdg_state_home, const char* home) {
  if (is_absolute(xdg_state_home)) return std::filesystem::path(xdg_state_home) / "doodlux";
  if (is_absolute(home)) return std::filesystem::path(home) / ".local" / "state" / "doodlux";
  return std::nullopt;
}

}  // namespace platform
