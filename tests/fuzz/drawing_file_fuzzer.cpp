// The bytes are the start-up drawing and drawing 1: replayed as the title, loaded, saved as drawing
// 2 and loaded again, with the keys a person would type for that.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_run.h"
#include "platform/headless/script.h"
#include "support/temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const test_support::TempFolder folder;
  static const platform::headless::Script script =
      platform::headless::parse_script("key Enter\nkey L\nkey 1\nkey S\nkey 2\nkey Y\nkey L\nkey 2\n").script;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::EmptyFolder(folder.path());
  fuzz::PutFile(folder.path(), "DOODLUX.DAT", bytes);
  fuzz::PutFile(folder.path(), "DOODLUX1.DWG", bytes);
  fuzz::RunProgram(script, folder.path());
  return 0;
}
