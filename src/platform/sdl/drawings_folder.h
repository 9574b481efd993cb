#pragma once
// Where the window keeps its drawings. Started from a desktop menu, a program's current folder is
// the home folder, no place for DOODLUX0.DWG and its nine neighbours: so the window uses the folder
// given with --dir, else ~/Doodlux. A folder the program makes gets the title drawing copied in, so
// that it starts as ~/Doodlux does on first start. (The headless host keeps the current folder:
// scripts name their folder themselves.)
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <stdexcept>

namespace platform::sdl {

// No folder the drawings can go in; what() says why, for the person who started the program.
struct FolderError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct DrawingsFolder {
  std::filesystem::path path;  // absolute
  // Made when missing and given the title drawing when it has none: ~/Doodlux, or a folder given
  // that does not exist yet. An existing folder given is used as it is.
  bool to_prepare = false;
};

// The folder given ("." is the current one), else Doodlux in `home` (the HOME variable); neither
// need exist yet. Throws FolderError for a given path that is there but no folder, and without a
// given folder for a `home` that is null, empty or not absolute. Touches nothing on the disk.
DrawingsFolder choose_drawings_folder(const std::optional<std::filesystem::path>& given, const char* home);

// Makes a folder to prepare when it is missing and copies `title_drawing` into it, under the same
// name, when it has no file of that name; any other folder is used as it is. Throws FolderError when
// the folder cannot be made. A title drawing that cannot be copied is only reported on `warnings`:
// the program starts without it and says so on its status line.
void prepare_drawings_folder(const DrawingsFolder& folder, const std::filesystem::path& title_drawing,
                             std::ostream& warnings);

}  // namespace platform::sdl
