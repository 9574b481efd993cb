#pragma once
// Scripted input for the headless host, and its text form.
//
// Text form, one command a line ('#' starts a comment, blank lines are ignored):
//   key NAME [COUNT]    press and release NAME, COUNT times (default 1), each at the program's next
//                       wait for input, as a person types
//   press NAME          press and release NAME at once, whatever the program is doing
//   hold NAME SECONDS   hold NAME down for SECONDS, so that it repeats at the rate the program set
//   type TEXT           `key` for each character of the rest of the line
//   wait SECONDS        let that much time pass
//   mouse X Y           move the mouse to (X, Y) in screen pixels
//   button left|right|middle down|up|click
// NAME is one printable character (case as given), or one of Enter, Esc, Space, Tab, Backspace,
// Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, F1 to F12.
//
// Timing: the script keeps its own time. `key` waits for the program's next wait for input and
// then happens at that moment; `press`, `hold`, `mouse` and `button` happen at the script's time;
// `wait` and `hold` move the script's time on.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::headless {

// A key as the keyboard delivers it, and the physical key it comes from (for holding).
struct KeyName {
  std::string text;  // one character, or "\0" + scan code
  int key_id = 0;
};

// Looks up a NAME of the script; nullopt when unknown.
std::optional<KeyName> key_by_name(std::string_view name);

struct ScriptStep {
  enum class Kind { Key, Press, Hold, Wait, MouseMove, ButtonDown, ButtonUp };
  Kind kind = Kind::Wait;
  KeyName key;          // Key, Press, Hold
  double seconds = 0;   // Hold, Wait
  int x = 0, y = 0;     // MouseMove
  int mask = 0;         // ButtonDown, ButtonUp
};

using Script = std::vector<ScriptStep>;

struct ScriptError {
  int line = 0;  // 1-based
  std::string message;
};

// Parses the text form. A click becomes ButtonDown then ButtonUp; `key NAME 3` three Key steps.
// Either the script or the first error.
struct ParsedScript {
  Script script;
  std::optional<ScriptError> error;
};
ParsedScript parse_script(std::string_view text);

}  // namespace platform::headless
