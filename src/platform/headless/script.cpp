/*
 * Turns script text into ScriptStep values, one at a time. ScriptReader::next hands out what
 * stands in pending_ first; when that is empty it reads on in the TEXT of a `type` line or has
 * read_line fetch a line, which parse_line turns into steps. The helpers throw LineError without a
 * line number, and ScriptReader turns it into a ScriptFault that carries line_. parse_script runs
 * the same reader over a string and collects the steps, and ScriptSteps replays a script already
 * in memory.
 */
#include "platform/headless/script.h"

#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <span>
#include <sstream>
#include <utility>

#include "platform/input/mouse.h"

namespace platform::headless {
namespace {

using Kind = ScriptStep::Kind;
using Words = std::vector<std::string_view>;
using Steps = std::deque<ScriptStep>;

// Thrown inside the parser for the line being read; parse_script adds the line number.
struct LineError {
  std::string message;
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The words are views into the line, so the line must outlive them; rest_of_line relies on this
// too, to find where a word stands.
Words split_words(std::string_view line) {
  Words words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_blank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !is_blank(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The arguments up to a comment; a NAME in front (kept_words) is never one.
std::span<const std::string_view> without_comment(std::span<const std::string_view> args,
                                                  std::size_t kept_words) {
  for (std::size_t i = kept_words; i < args.size(); ++i) {
    if (args[i].starts_with('#')) return args.first(i);
  }
  return args;
}

void expect_count(std::span<const std::string_view> args, std::size_t least, std::size_t most,
                  std::string_view usage) {
  if (args.size() < least) throw LineError{"missing argument (" + std::string(usage) + ")"};
  if (args.size() > most) throw LineError{"extra argument '" + std::string(args[most]) + "'"};
}

[[noreturn]] void bad_number(std::string_view word) {
  throw LineError{"bad number '" + std::string(word) + "'"};
}

double parse_seconds(std::string_view word) {
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first character it cannot use, so end must be the word's end: `2s` is
  // refused rather than read as 2.
  if (error != std::errc{} || end != word.data() + word.size()) bad_number(word);
  // from_chars also accepts `inf` and `nan`, which pass the check above.
  if (!std::isfinite(value) || value < 0) bad_number(word);
  return value;
}

int parse_int(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc{} || end != word.data() + word.size()) bad_number(word);
  return value;
}

KeyName parse_key(std::string_view word) {
  std::optional<KeyName> key = key_by_name(word);
  if (!key) throw LineError{"unknown key name '" + std::string(word) + "'"};
  return *key;
}

int parse_button(std::string_view word) {
  if (word == "left") return kLeftButton;
  if (word == "right") return kRightButton;
  if (word == "middle") return kMiddleButton;
  throw LineError{"unknown button '" + std::string(word) + "'"};
}

int parse_signal(std::string_view word) {
  if (word == "INT") return SIGINT;
  if (word == "TERM") return SIGTERM;
  if (word == "HUP") return SIGHUP;
  throw LineError{"unknown signal '" + std::string(word) + "'"};
}

ScriptStep key_step(Kind kind, KeyName key, double seconds = 0) {
  return ScriptStep{.kind = kind, .key = std::move(key), .seconds = seconds};
}

ScriptStep wait_step(double seconds) { return ScriptStep{.kind = Kind::Wait, .seconds = seconds}; }

ScriptStep button_step(Kind kind, int mask) { return ScriptStep{.kind = kind, .mask = mask}; }

void parse_key_command(std::span<const std::string_view> args, Steps& script) {
  expect_count(args, 1, 2, "key NAME [COUNT]");
  ScriptStep step = key_step(Kind::Key, parse_key(args[0]));
  step.count = args.size() > 1 ? parse_int(args[1]) : 1;
  // Only a given count can be out of range, as the default is 1, so args[1] exists whenever
  // bad_number is reached.
  if (step.count < 1 || step.count > kMaxKeyCount) bad_number(args[1]);
  script.push_back(std::move(step));
}

KeyName typed_key(char c) {
  std::optional<KeyName> key = key_by_name(std::string_view(&c, 1));
  if (!key) {
    char code[8];
    // The cast keeps a negative char from being widened with its sign: the byte 0xE9 prints as
    // 0xE9, not 0xFFFFFFE9.
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(c));
    throw LineError{"cannot type the character " + std::string(code)};
  }
  return std::move(*key);
}

void parse_button_command(std::span<const std::string_view> args, Steps& script) {
  expect_count(args, 2, 2, "button left|right|middle down|up|click");
  const int mask = parse_button(args[0]);
  const std::string_view action = args[1];
  if (action == "down") {
    script.push_back(button_step(Kind::ButtonDown, mask));
  } else if (action == "up") {
    script.push_back(button_step(Kind::ButtonUp, mask));
  } else if (action == "click") {
    script.push_back(button_step(Kind::ButtonDown, mask));
    script.push_back(wait_step(kClickHoldS));
    script.push_back(button_step(Kind::ButtonUp, mask));
  } else {
    throw LineError{"unknown button action '" + std::string(action) + "'"};
  }
}

// The PATH of `drop`: everything after the blank that follows the command word.
std::string_view rest_of_line(std::string_view line, std::string_view command) {
  // command is a view into line, so the pointer difference is its offset: in ` drop a b` the word
  // starts at 1, after is 5 and the path is `a b`.
  const std::size_t after = static_cast<std::size_t>(command.data() - line.data()) + command.size();
  // Only one blank is skipped, so further blanks belong to the path. With nothing after the
  // command the path is empty, which parse_line refuses.
  return after < line.size() ? line.substr(after + 1) : std::string_view{};
}

// A line other than a `type` line with its TEXT (which ScriptReader reads itself).
void parse_line(std::string_view line, Steps& script) {
  const Words words = split_words(line);
  if (words.empty() || words[0].starts_with('#')) return;
  const std::string_view command = words[0];
  const std::span<const std::string_view> all_args = std::span(words).subspan(1);
  const bool names_a_key = command == "key" || command == "press" || command == "hold";
  // The first argument of these three is a NAME and may be `#` itself: `key # 2 # twice` keeps `#`
  // and `2` and drops the rest.
  const std::span<const std::string_view> args = without_comment(all_args, names_a_key ? 1 : 0);

  if (command == "key") {
    parse_key_command(args, script);
  } else if (command == "press") {
    expect_count(args, 1, 1, "press NAME");
    script.push_back(key_step(Kind::Press, parse_key(args[0])));
  } else if (command == "hold") {
    expect_count(args, 2, 2, "hold NAME SECONDS");
    script.push_back(key_step(Kind::Hold, parse_key(args[0]), parse_seconds(args[1])));
  } else if (command == "type") {
    // Reached only by a `type` with no blank behind it, since read_line switches to typing_ at
    // that blank and does not pass the line on.
    throw LineError{"missing argument (type TEXT)"};
  } else if (command == "drop") {
    // Taken from the line and not from args, so a `#` in the path is kept.
    const std::string_view path = rest_of_line(line, command);
    if (path.empty()) throw LineError{"missing argument (drop PATH)"};
    script.push_back(ScriptStep{.kind = Kind::Drop, .path = std::string(path)});
  } else if (command == "wait") {
    expect_count(args, 1, 1, "wait SECONDS");
    script.push_back(wait_step(parse_seconds(args[0])));
  } else if (command == "idle") {
    expect_count(args, 0, 0, "idle");
    script.push_back(ScriptStep{.kind = Kind::Idle});
  } else if (command == "mouse") {
    expect_count(args, 2, 2, "mouse X Y");
    script.push_back(ScriptStep{.kind = Kind::MouseMove, .x = parse_int(args[0]), .y = parse_int(args[1])});
  } else if (command == "button") {
    parse_button_command(args, script);
  } else if (command == "close") {
    expect_count(args, 0, 0, "close");
    script.push_back(ScriptStep{.kind = Kind::Close});
  } else if (command == "signal") {
    expect_count(args, 1, 1, "signal INT|TERM|HUP");
    script.push_back(ScriptStep{.kind = Kind::Signal, .signal = parse_signal(args[0])});
  } else {
    throw LineError{"unknown command '" + std::string(command) + "'"};
  }
}

}  // namespace

ScriptReader::ScriptReader(std::istream& in) : in_(in) {}

std::optional<ScriptStep> ScriptReader::next() {
  for (;;) {
    if (!pending_.empty()) {
      ScriptStep step = std::move(pending_.front());
      pending_.pop_front();
      return step;
    }
    if (typing_) {
      // At the end of the TEXT next_typed gives nullopt and clears typing_, so the loop goes round
      // and reads the following line instead of ending the script.
      if (std::optional<ScriptStep> step = next_typed()) return step;
    } else if (!read_line()) {
      return std::nullopt;
    }
  }
}

bool ScriptReader::read_line() {
  using Traits = std::istream::traits_type;
  while (in_.peek() != Traits::eof()) {
    ++line_;
    std::string line;
    // An index and not a view, because line still grows while its first word is being read.
    std::size_t word_start = std::string::npos;
    bool word_ended = false;
    for (int c = in_.peek(); c != Traits::eof() && c != '\n'; c = in_.peek()) {
      if (word_start == std::string::npos && !is_blank(static_cast<char>(c))) {
        word_start = line.size();
      } else if (word_start != std::string::npos && !word_ended && is_blank(static_cast<char>(c))) {
        word_ended = true;
        // Tested at the first blank after the first word, before any TEXT is read, so the TEXT
        // never gathers in line; next_typed takes it from the stream.
        if (std::string_view(line).substr(word_start) == "type") {
          in_.get();  // the blank before the TEXT
          typing_ = true;
          typed_any_ = false;
          return true;
        }
      }
      line.push_back(static_cast<char>(in_.get()));
    }
    if (in_.peek() == '\n') in_.get();
    // A failed read also looks like the end of the stream, so bad() is asked before the line is
    // taken as complete.
    if (in_.bad()) fail("cannot read the script");
    // Drops the CR of a CRLF line end, which is_blank does not count and which would otherwise
    // stick to the last word.
    if (line.ends_with('\r')) line.pop_back();
    try {
      parse_line(line, pending_);
    } catch (const LineError& error) {
      fail(error.message);
    }
    // A blank or comment line adds no step, so reading goes on. next() calls here only with
    // pending_ empty, so whatever it holds now came from this line.
    if (!pending_.empty()) return true;
  }
  if (in_.bad()) fail("cannot read the script");
  return false;
}

std::optional<ScriptStep> ScriptReader::next_typed() {
  using Traits = std::istream::traits_type;
  int c = in_.get();
  // A CR belongs to the line end only just before LF or the end of the stream; anywhere else it
  // goes to typed_key like other characters.
  if (c == '\r' && (in_.peek() == '\n' || in_.peek() == Traits::eof())) c = in_.get();
  if (c == '\n' || c == Traits::eof()) {
    if (in_.bad()) fail("cannot read the script");
    typing_ = false;
    // `type` followed by one blank and nothing more gets this far, and is refused as a bare `type`
    // is.
    if (!typed_any_) fail("missing argument (type TEXT)");
    return std::nullopt;
  }
  typed_any_ = true;
  try {
    return key_step(Kind::Key, typed_key(static_cast<char>(c)));
  } catch (const LineError& error) {
    fail(error.message);
  }
}

void ScriptReader::fail(std::string message) const {
  throw ScriptFault{ScriptError{line_, std::move(message)}};
}

std::optional<ScriptStep> ScriptSteps::next() {
  if (next_ >= script_.size()) return std::nullopt;
  return script_[next_++];
}

ParsedScript parse_script(std::string_view text) {
  std::istringstream in{std::string(text)};
  ScriptReader reader(in);
  ParsedScript parsed;
  try {
    while (std::optional<ScriptStep> step = reader.next()) parsed.script.push_back(std::move(*step));
  } catch (const ScriptFault& fault) {
    // Steps read before the fault are dropped, so the caller gets no half script.
    return ParsedScript{{}, fault.error};
  }
  return parsed;
}

}  // namespace platform::headless
