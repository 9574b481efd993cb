#include "support/temp_folder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace test_support {

TempFolder::TempFolder() {
  // mkdtemp creates the folder itself, so two runs (or two test processes) never share one.
  std::string pattern = (std::filesystem::temp_directory_path() / "doodlux-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    throw std::system_error(errno, std::generic_category(), "cannot create a folder like " + pattern);
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

const std::filesystem::path& TempFolder::path() const { return path_; }

}  // namespace test_support
