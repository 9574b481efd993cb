#pragma once
// The machine the program runs on: its devices, and the host that runs it. One Machine per run of
// the program; tests make a fresh one each.
#include <filesystem>
#include <optional>

#include "platform/clock.h"
#include "platform/files/text_files.h"
#include "platform/host/host.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "platform/screen/screen.h"
#include "platform/speaker/speaker.h"
#include "platform/window_document.h"

namespace platform {

class Machine {
 public:
  // Attaches itself to the host. Files are read and written in `folder`.
  // (Or, for a MemoryFolder, only from memory.)
  Machine(Host& host, FilesPlace folder);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Host& host;
  Timeline timeline;  // before the speaker, which keeps to it
  Screen screen;
  Speaker speaker;
  Keyboard keyboard;
  Mouse mouse;
  Clock clock;
  TextFiles files;
  // Where what cannot be kept in the files' folder goes instead, when the host has such a place.
  std::optional<std::filesystem::path> state_folder;
  WindowDocument document;

  // Reads one key without waiting, after letting the host deliver what is due: "", one character,
  // or a zero character and the scan code.
  std::string read_key();
  // Waits through the host until input is waiting or `seconds` have passed.
  void wait_for_input(double seconds);
  // Waits through the host until input is waiting; no time limit.
  void wait_for_input();

  // Where the journal of unsaved steps is kept (see core/journal.h): the files' folder, unless the
  // host keeps it apart (the page keeps each tab's in storage of its own).
  TextFiles& journal_files() { return journal_files_ ? *journal_files_ : files; }
  void keep_journal_in(const std::filesystem::path& folder) { journal_files_.emplace(folder); }

 private:
  std::optional<TextFiles> journal_files_;
};

}  // namespace platform
