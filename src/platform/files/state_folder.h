#pragma once
// The folder where the program keeps what it could not keep where it belongs: $XDG_STATE_HOME/doodlux,
// else ~/.local/state/doodlux.
#include <filesystem>
#include <optional>

namespace platform {

// From the values of XDG_STATE_HOME and HOME (null when unset). A relative XDG_STATE_HOME is
// ignored, as the base directory rules say; none without an absolute HOME either.
std::optional<std::filesystem::path> state_folder(const char* xdg_state_home, const char* home);

}  // namespace platform
