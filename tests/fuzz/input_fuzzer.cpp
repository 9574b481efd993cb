// The bytes are what a person does: keys typed when the program waits, keys and buttons that come
// while it is busy (replaying, sounding), held keys, mouse moves, pauses and close requests, two
// bytes a step. The folder holds a title drawing and a drawing to load.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_run.h"
#include "platform/headless/script.h"
#include "support/temp_folder.h"

namespace {

using platform::headless::KeyName;
using platform::headless::ScriptStep;
using Kind = ScriptStep::Kind;

constexpr const char* kDrawing =
    " 9 , 2 , 300 , 100 , 15 , 0 \r\n300,100,0,32,300,100,340,100,340,140,0,42,0,27,"
    "0,43,0,47,0,0,<END>\r\n";

// Every key the script language can name: the printable characters and the named keys.
std::vector<KeyName> AllKeys() {
  std::vector<KeyName> keys;
  for (char c = ' '; c <= '~'; ++c) {
    if (auto key = platform::headless::key_by_name(std::string(1, c))) keys.push_back(*key);
  }
  for (const char* name : {"Enter", "Esc", "Space", "Tab", "Backspace", "Up", "Down", "Left", "Right", "Home",
                           "End", "PgUp", "PgDn", "Ins", "Del", "F1", "F10", "F12"}) {
    if (auto key = platform::headless::key_by_name(name)) keys.push_back(*key);
  }
  return keys;
}

ScriptStep StepOf(std::uint8_t op, std::uint8_t arg, const std::vector<KeyName>& keys) {
  const KeyName& key = keys[arg % keys.size()];
  const double seconds = arg / 100.0;
  switch (op % 9) {
    case 0:
    case 1: return ScriptStep{.kind = Kind::Key, .key = key};
    case 2: return ScriptStep{.kind = Kind::Press, .key = key};
    case 3: return ScriptStep{.kind = Kind::Hold, .key = key, .seconds = seconds};
    case 4: return ScriptStep{.kind = Kind::Wait, .seconds = seconds};
    case 5: return ScriptStep{.kind = Kind::Idle};
    case 6: return ScriptStep{.kind = Kind::MouseMove, .x = arg * 640 / 256, .y = (arg * 7) % 350};
    case 7: return ScriptStep{.kind = (arg & 8) ? Kind::ButtonDown : Kind::ButtonUp, .mask = 1 << (arg % 3)};
    default: return ScriptStep{.kind = Kind::Close};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const test_support::TempFolder folder;
  static const std::vector<KeyName> keys = AllKeys();
  platform::headless::Script script;
  for (std::size_t i = 0; i + 1 < size; i += 2) script.push_back(StepOf(data[i], data[i + 1], keys));
  fuzz::EmptyFolder(folder.path());
  fuzz::PutFile(folder.path(), "DOODLUX.DAT", kDrawing);
  fuzz::PutFile(folder.path(), "DOODLUX1.DWG", kDrawing);
  fuzz::RunProgram(std::move(script), folder.path());
  return 0;
}
