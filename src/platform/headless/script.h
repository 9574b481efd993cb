#pragma once
// Scripted input for the headless host, and its text form.
//
// Text form, one command a line (blank lines are ignored):
//   key NAME [COUNT]    press and release NAME, COUNT times (default 1, at most 10000), each at
//                       the program's next wait for input, as a person types (one step, counted)
//   press NAME          press and release NAME at once, whatever the program is doing
//   hold NAME SECONDS   hold NAME down for SECONDS, so that it repeats at the rate the program set
//   type TEXT           `key` for each character of the rest of the line (after one blank), read
//                       a character at a time, so a line of any length costs no memory
//   wait SECONDS        let that much time pass
//   idle                wait for the program's next wait for input, typing nothing
//   mouse X Y           move the mouse to (X, Y) in screen pixels
//   button left|right|middle down|up|click
//   close               a request to close the window, as the desktop's close button makes it
//   signal INT|TERM|HUP the signal arrives: the run is ended from outside
//   drop PATH           a file is dropped onto the window: PATH is the rest of the line, taken
//                       from the run's folder when relative
// NAME is one printable character (case as given), or one of Enter, Esc, Space, Tab, Backspace,
// Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, F1 to F12, Ctrl+A to Ctrl+Z (control
// characters 1..26, Shift too: Ctrl+Shift+Z is Ctrl+Z) (in any case). SECONDS is a decimal number >= 0. A
// word starting with '#' begins a comment that runs to the end of the line, except where a NAME is expected
// (`key #` types '#') and in the TEXT of `type`.
//
// Timing: the script keeps its own time. `key` and `idle` wait for the program's next wait for
// input and then happen at that moment; `press`, `hold`, `mouse` and `button` happen at the
// script's time (so do `close` and `signal`); `wait` and `hold` move the script's time on. The
// steps after a `key` wait until the program has taken its key and waits again, and the script's
// time goes on from there, so that no key is lost to the program keeping the last. The program is not
// waiting while it starts or carries out a step, and may then put the mouse pointer back on its pen: `idle`
// before `mouse` makes the move come once the program is ready for it. A click holds the button for
// kClickHoldS, longer than one blink of the pen cursor, so that a program that polls the buttons sees it.
// A `drop` happens at the script's time too.
#include <deque>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::headless {

inline constexpr double kClickHoldS = 0.25;
inline constexpr int kMaxKeyCount = 10000;

// A key as the keyboard delivers it, and the physical key it comes from (for holding).
struct KeyName {
  std::string text{};  // one character, or "\0" + scan code
  int key_id = 0;
  friend bool operator==(const KeyName&, const KeyName&) = default;
};

// Looks up a NAME of the script; nullopt when unknown.
std::optional<KeyName> key_by_name(std::string_view name);

struct ScriptStep {
  enum class Kind { Key, Press, Hold, Wait, Idle, MouseMove, ButtonDown, ButtonUp, Close, Signal, Drop };
  Kind kind = Kind::Wait;
  KeyName key{};       // Key, Press, Hold
  double seconds = 0;  // Hold, Wait
  int x = 0, y = 0;    // MouseMove
  int mask = 0;        // ButtonDown, ButtonUp
  int signal = 0;      // Signal: its number
  int count = 1;       // Key: how many times
  std::string path{};  // Drop
  friend bool operator==(const ScriptStep&, const ScriptStep&) = default;
};

using Script = std::vector<ScriptStep>;

struct ScriptError {
  int line = 0;  // 1-based
  std::string message;
};

// Where a host takes its steps from, one at a time.
class StepSource {
 public:
  virtual ~StepSource() = default;
  // The next step; nullopt once there are no more. May throw ScriptFault.
  virtual std::optional<ScriptStep> next() = 0;
};

// An error in the text form, thrown by ScriptReader.
struct ScriptFault {
  ScriptError error;
};

// Reads the text form from a stream, a step at a time, holding one line at most (and of a `type`
// line not even that). A click becomes ButtonDown, a Wait of kClickHoldS, then ButtonUp; `key NAME
// 3` one Key step of count 3; `type` one Key step a character. Throws ScriptFault at the first
// error, and a read error of the stream as a ScriptFault too.
class ScriptReader : public StepSource {
 public:
  explicit ScriptReader(std::istream& in);
  std::optional<ScriptStep> next() override;

 private:
  // Reads the next line that holds a command; false at the end of the stream.
  bool read_line();
  std::optional<ScriptStep> next_typed();
  [[noreturn]] void fail(std::string message) const;

  std::istream& in_;
  int line_ = 0;
  bool typing_ = false;  // in the TEXT of a `type` line
  bool typed_any_ = false;
  std::deque<ScriptStep> pending_;
};

// A script held in memory, as a source.
class ScriptSteps : public StepSource {
 public:
  explicit ScriptSteps(Script script) : script_(std::move(script)) {}
  std::optional<ScriptStep> next() override;

 private:
  Script script_;
  std::size_t next_ = 0;
};

// Parses the whole text form into memory (see ScriptReader). Either the script or the first error.
struct ParsedScript {
  Script script;
  std::optional<ScriptError> error;
};
ParsedScript parse_script(std::string_view text);

}  // namespace platform::headless
