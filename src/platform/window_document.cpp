/*
 * Passes the name, notices and one dropped file between program and host. Taking a notice or file
 * empties its slot, so neither is handed over twice.
 */
#include "platform/window_document.h"

#include <utility>

namespace platform {

void WindowDocument::name_document(std::string name) {
  if (name == name_) return;
  name_ = std::move(name);
  ++name_changes_;
}

void WindowDocument::tell(std::string notice) {
  last_notice_ = notice;
  notice_ = std::move(notice);
}

void WindowDocument::take_drops(bool open) { taking_drops_ = open; }

std::optional<std::filesystem::path> WindowDocument::take_dropped() {
  return std::exchange(dropped_, std::nullopt);
}

bool WindowDocument::drop(std::filesystem::path path) {
  // A file still waiting is not replaced: the second drop is refused until take_dropped() has
  // fetched the first.
  if (!taking_drops_ || dropped_) {
    tell("Not opened " + path.filename().string() + ": finish the replay, prompt or question first");
    return false;
  }
  dropped_ = std::move(path);
  return true;
}

std::optional<std::string> WindowDocument::take_notice() { return std::exchange(notice_, std::nullopt); }

}  // namespace platform
