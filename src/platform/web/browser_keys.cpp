#include "platform/web/browser_keys.h"

#include <array>

namespace platform::web {
namespace {

std::string extended(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

struct NamedKey {
  std::string_view key;
  int code;  // the character, or the PC scan code of an extended key
  bool extended;
};

constexpr std::array kNamedKeys{
    NamedKey{"Enter", 13, false},    NamedKey{"Escape", 27, false},   NamedKey{"Tab", 9, false},
    NamedKey{"Backspace", 8, false}, NamedKey{"Home", 71, true},      NamedKey{"ArrowUp", 72, true},
    NamedKey{"PageUp", 73, true},    NamedKey{"ArrowLeft", 75, true}, NamedKey{"ArrowRight", 77, true},
    NamedKey{"End", 79, true},       NamedKey{"ArrowDown", 80, true}, NamedKey{"PageDown", 81, true},
    NamedKey{"Insert", 82, true},    NamedKey{"Delete", 83, true},    NamedKey{"F1", 59, true},
    NamedKey{"F2", 60, true},        NamedKey{"F3", 61, true},        NamedKey{"F4", 62, true},
    NamedKey{"F5", 63, true},        NamedKey{"F6", 64, true},        NamedKey{"F7", 65, true},
    NamedKey{"F8", 66, true},        NamedKey{"F9", 67, true},        NamedKey{"F10", 68, true},
    NamedKey{"F11", 133, true},      NamedKey{"F12", 134, true},
};

bool is_function_key(std::string_view key) { return key.size() >= 2 && key[0] == 'F' && key[1] >= '1'; }

}  // namespace

std::optional<ProgramKey> program_key(const BrowserKey& event) {
  if (event.ctrl || event.alt || event.meta) return std::nullopt;
  if (event.key.size() == 1) {
    const char c = event.key[0];
    if (c < ' ' || c > '~') return std::nullopt;
    return ProgramKey{std::string(1, c), false};
  }
  for (const NamedKey& named : kNamedKeys) {
    if (named.key != event.key) continue;
    const std::string text =
        named.extended ? extended(named.code) : std::string(1, static_cast<char>(named.code));
    return ProgramKey{text, is_function_key(named.key)};
  }
  return std::nullopt;
}

}  // namespace platform::web
