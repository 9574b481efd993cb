/*
 * Settles the drawings folder in two steps: a choice that only reads the file system, then a
 * preparation that may write. The choice passes its finding on in to_prepare, so a folder that was
 * already there when given is left as it is. Having no usable folder throws, while a failed copy
 * of the title drawing ends as a warning.
 */
#include "platform/sdl/drawings_folder.h"

#include <unistd.h>

#include <ostream>
#include <string>
#include <system_error>

namespace platform::sdl {
namespace {

constexpr const char* kDefaultFolderName = "Doodlux";

// Copied under a temporary name first, so a copy cut short never stands as the title drawing.
void copy_title_drawing(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::path partial = to;
  // The process id keeps two programs starting together from writing one partial file. It lies
  // beside the target, so the rename stays within one folder.
  partial += ".part" + std::to_string(getpid());
  try {
    std::filesystem::copy_file(from, partial, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(partial, to);
  } catch (const std::filesystem::filesystem_error&) {
    // Removal reports into an error code, so a failure here cannot replace the exception being
    // rethrown.
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    throw;
  }
}

}  // namespace

DrawingsFolder choose_drawings_folder(const std::optional<std::filesystem::path>& given, const char* home) {
  if (given) {
    std::error_code failure;
    const std::filesystem::file_status status = std::filesystem::status(*given, failure);
    const bool missing = status.type() == std::filesystem::file_type::not_found;
    if (!missing && !std::filesystem::is_directory(status))
      throw FolderError(given->string() + ": " + (failure ? failure.message() : "not a folder"));
    // A relative path is fixed against the current folder now: "." in /tmp/a becomes "/tmp/a/."
    // and then "/tmp/a/", which the next line cuts to "/tmp/a".
    std::filesystem::path folder = std::filesystem::absolute(*given).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();  // "dir/." and "dir/" name dir
    return {folder, missing};
  }
  if (home == nullptr || *home == '\0' || !std::filesystem::path(home).is_absolute()) {
    throw FolderError("no home folder (HOME is not set to a folder); name one with --dir DIR");
  }
  return {std::filesystem::path(home) / kDefaultFolderName, true};
}

void prepare_drawings_folder(const DrawingsFolder& folder, const std::filesystem::path& title_drawing,
                             std::ostream& warnings) {
  if (!folder.to_prepare) return;
  std::error_code failure;
  std::filesystem::create_directories(folder.path, failure);
  // The order matters: is_directory overwrites the error code, so it runs only when
  // create_directories left none to report.
  if (failure || !std::filesystem::is_directory(folder.path, failure)) {
    throw FolderError(folder.path.string() + ": cannot make the drawings folder" +
                      (failure ? " (" + failure.message() + ")" : std::string()));
  }
  if (title_drawing.empty()) return;
  const std::filesystem::path copy = folder.path / title_drawing.filename();
  // The link itself is looked at, not its target, so even a dangling link of that name counts as
  // present and is not replaced.
  if (std::filesystem::exists(std::filesystem::symlink_status(copy, failure))) return;
  try {
    copy_title_drawing(title_drawing, copy);
  } catch (const std::filesystem::filesystem_error& copy_failure) {
    warnings << "doodlux: cannot copy the title drawing " << title_drawing << " into " << folder.path << " ("
             << copy_failure.code().message() << ")\n";
  }
}

}  // namespace platform::sdl
