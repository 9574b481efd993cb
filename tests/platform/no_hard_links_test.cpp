// New files on a file system without hard links (vfat, exfat refuse link() with EPERM): the name is
// still taken only where none is, and nothing is left beside it.
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files/replacement_file.h"

namespace {

bool g_refuse_links = false;

}  // namespace

// Stands in for the C library's link() in this test program: refuses while asked to.
extern "C" int link(const char* from, const char* to) {
  if (g_refuse_links) {
    errno = EPERM;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_link, from, to));
}

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(NoHardLinks, NewFilesTakeFreeNamesAndLeaveNothingBeside) {
  const fs::path folder = fs::path(testing::TempDir()) / ("doodlux-no-links-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "KEPT.DWG") << "older";
  g_refuse_links = true;
  const std::string first = platform::write_new_file(folder, "KEPT", ".DWG", "one");
  const std::string second = platform::write_new_file(folder, "KEPT", ".DWG", "two");
  g_refuse_links = false;
  EXPECT_EQ(first, "KEPT-2.DWG");
  EXPECT_EQ(second, "KEPT-3.DWG");
  EXPECT_EQ(Read(folder / "KEPT.DWG"), "older");
  EXPECT_EQ(Read(folder / first), "one");
  EXPECT_EQ(Read(folder / second), "two");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
  fs::remove_all(folder);
}

}  // namespace
