#pragma once
// The document side of the program's window: which drawing file the window's title names, short
// notices for the title, and files dropped onto the window on their way to the program.
//
// The program names its document and opens the door for drops only while it can take one (at its
// main loop's wait); a host shows the name and the notices and hands dropped files in. A host with
// no title (the headless one) just leaves them here, where tests read them.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class WindowDocument {
 public:
  // The program's side.
  // The file the drawing is now, for the title; empty: none (the title is the program's name).
  void name_document(std::string name);
  // A short notice for the title ("Saved ..."); the host shows it for a few seconds.
  void tell(std::string notice);
  // Whether a dropped file is taken now. Closing the door keeps a file already taken.
  void take_drops(bool open);
  // The file dropped since the last call, if any.
  std::optional<std::filesystem::path> take_dropped();

  // The host's side.
  // Hands a dropped file to the program: false, with nothing kept and a notice told, while the
  // program takes none or still has one to open.
  bool drop(std::filesystem::path path);
  const std::string& document_name() const { return name_; }
  // Counts every change of the name, so that a host knows when to retitle.
  std::uint64_t name_changes() const { return name_changes_; }
  // The notice told since the last call, if any.
  std::optional<std::string> take_notice();
  // The last notice told, taken or not: for tests.
  const std::string& last_notice() const { return last_notice_; }

 private:
  std::string name_;
  std::uint64_t name_changes_ = 0;
  std::optional<std::string> notice_;
  std::string last_notice_;
  bool taking_drops_ = false;
  std::optional<std::filesystem::path> dropped_;
};

}  // namespace platform
