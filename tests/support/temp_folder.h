#pragma once
// A fresh, empty folder under the system's temporary directory, removed with everything in it when
// the object goes away.
#include <filesystem>

namespace test_support {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const;

 private:
  std::filesystem::path path_;
};

}  // namespace test_support
