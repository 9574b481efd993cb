/*
 * Maps one browser key event to the program's key text by a chain of tests in which the first
 * match decides. Events with Ctrl, Alt or Meta go to undo_or_redo alone, so no later test sees
 * them. Then come Shift+Tab, single characters, the named control keys, and last the extended
 * keys, whose browser names table_name converts before the search in the key table.
 */
#include "platform/web/browser_keys.h"

#include <array>
#include <utility>

#include "platform/input/key_codes.h"

namespace platform::web {
namespace {

using std::string_view_literals::operator""sv;

constexpr std::array kControlKeys{
    std::pair{"Enter"sv, keys::kEnter},
    std::pair{"Escape"sv, keys::kEscape},
    std::pair{"Tab"sv, keys::kTab},
    std::pair{"Backspace"sv, keys::kBackspace},
};

// The browser's names of the extended keys whose names in the key table differ; the others (Home,
// End, F1..F12) are the same in both.
constexpr std::array kBrowserNames{
    std::pair{"ArrowUp"sv, "Up"sv},     std::pair{"ArrowDown"sv, "Down"sv},
    std::pair{"ArrowLeft"sv, "Left"sv}, std::pair{"ArrowRight"sv, "Right"sv},
    std::pair{"PageUp"sv, "PgUp"sv},    std::pair{"PageDown"sv, "PgDn"sv},
    std::pair{"Insert"sv, "Ins"sv},     std::pair{"Delete"sv, "Del"sv},
};

// A name without an entry is returned unchanged, so the result can be a view of the caller's text.
std::string_view table_name(std::string_view browser_name) {
  for (const auto& [browser, table] : kBrowserNames) {
    if (browser == browser_name) return table;
  }
  return browser_name;
}

// The length test keeps out the plain letter F; F1 and F12 pass.
bool is_function_key(std::string_view name) { return name.size() >= 2 && name[0] == 'F' && name[1] >= '1'; }

constexpr char kUndo = 26;  // Ctrl+Z
constexpr char kRedo = 25;  // Ctrl+Y

std::optional<ProgramKey> undo_or_redo(const BrowserKey& event) {
  if (!event.ctrl || event.alt || event.meta || event.key.size() != 1) return std::nullopt;
  switch (event.key[0]) {
    case 'z':
    case 'Z': return ProgramKey{std::string(1, kUndo), false};
    case 'y':
    // Ctrl+Shift+Y gives nothing, whereas Z is accepted with or without Shift.
    case 'Y': return event.shift ? std::nullopt : std::optional{ProgramKey{std::string(1, kRedo), false}};
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<ProgramKey> program_key(const BrowserKey& event) {
  if (event.ctrl || event.alt || event.meta) return undo_or_redo(event);
  if (event.key == "Tab" && event.shift) return std::nullopt;
  if (event.key.size() == 1) {
    const char c = event.key[0];
    // Keeps space to tilde, codes 32 to 126. Bytes above that fail whether char is signed
    // (negative) or unsigned.
    if (c < ' ' || c > '~') return std::nullopt;
    return ProgramKey{std::string(1, c), false};
  }
  for (const auto& [name, character] : kControlKeys) {
    if (name == event.key) return ProgramKey{std::string(1, character), false};
  }
  const std::string_view name = table_name(event.key);
  for (const keys::NamedExtendedKey& key : keys::kNamedExtendedKeys) {
    // Only function keys get true here, so the browser acts on F5 as well but not on an arrow key.
    if (key.name == name) return ProgramKey{keys::extended_key(key.scan_code), is_function_key(name)};
  }
  return std::nullopt;
}

}  // namespace platform::web
