#pragma once
// What a key pressed in the page means to the program.
//
// The browser has already applied the keyboard layout (shift, AltGr, dead keys) and NumLock to
// the event's `key` value: a printable character, or a name such as "ArrowUp" (also from the
// keypad with NumLock off). Keys held with Ctrl, Alt or Meta are the browser's and the desktop's
// shortcuts, never the program's, but for undo and redo: Ctrl+Z (and Ctrl+Shift+Z) gives the
// program's code 26, Ctrl+Y 25. Shift+Tab, which the program ignores, stays the browser's: it
// moves the focus out of the picture. Pure, so that it builds and is tested everywhere.
#include <optional>
#include <string>
#include <string_view>

namespace platform::web {

struct BrowserKey {
  std::string_view key;  // the event's `key` value
  bool ctrl = false;     // Ctrl held (not counting AltGr, which some systems report as Ctrl+Alt)
  bool alt = false;      // Alt held (not AltGr)
  bool meta = false;
  bool shift = false;
};

struct ProgramKey {
  std::string text;  // the program's key text: one character, or a zero character and the scan code
  // The browser still does what the key does in a page (the function keys: help, reload, full
  // screen, developer tools), since the program has no use for them; other keys of the program
  // must not scroll or navigate the page.
  bool browser_acts_too = false;
};

// The program's key for the event; nothing when the key is not the program's (shortcuts, modifier
// keys alone, characters outside ASCII, which the program has no codes for).
std::optional<ProgramKey> program_key(const BrowserKey& event);

}  // namespace platform::web
