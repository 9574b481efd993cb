// Where a drawing goes that its own folder cannot take: the user's state folder, found as the base
// directory rules say.
#include "platform/files/state_folder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(StateFolder, IsDoodluxInXdgStateHomeElseInTheHomesLocalState) {
  const struct {
    const char* xdg_state_home;
    const char* home;
    std::optional<std::filesystem::path> folder;
  } cases[] = {
      {"/state", "/home/u", "/state/doodlux"},
      {nullptr, "/home/u", "/home/u/.local/state/doodlux"},
      {"", "/home/u", "/home/u/.local/state/doodlux"},
      {"relative/state", "/home/u", "/home/u/.local/state/doodlux"},  // ignored, as the rules say
      {"/state", nullptr, "/state/doodlux"},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "home/u", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::state_folder(c.xdg_state_home, c.home), c.folder)
        << (c.xdg_state_home ? c.xdg_state_home : "(unset)") << ", " << (c.home ? c.home : "(unset)");
  }
}

}  // namespace
