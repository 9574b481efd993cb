// The share link's form, checked against the examples the page is checked against too.
#include "platform/share_link/share_link.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

// Set by the build, so the example files are found whatever folder the test runs in.
const std::filesystem::path kRepository = DOODLUX_SOURCE_DIR;

struct Example {
  std::string name;
  std::string drawing;  // a file from the repository's top, or "damaged"
  std::string link;
};

// Reads one example a line, its three fields separated by tabs, and skips empty lines and those
// starting with '#'. If the file cannot be opened the list is empty, which the test's check for at
// least ten examples catches.
std::vector<Example> Examples() {
  std::ifstream in(kRepository / "tests/share_link/data/links.tsv");
  std::vector<Example> examples;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Example example;
    std::getline(fields, example.name, '\t');
    std::getline(fields, example.drawing, '\t');
    std::getline(fields, example.link);
    examples.push_back(example);
  }
  return examples;
}

// Reads in binary mode, as the decoded text must match the file byte for byte, line ends included.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Folds both outcomes into one string, so a test can compare a drawing or a reason directly, and a
// refusal where a drawing was expected shows its reason in the failure message.
std::string Decoded(std::string_view link) {
  const auto result = platform::shared_drawing_text(link);
  if (const auto* error = std::get_if<platform::ShareLinkError>(&result)) return "refused: " + error->why;
  return std::get<std::string>(result);
}

TEST(ShareLink, ReadsEveryExampleIntoItsFileAndRefusesTheDamagedOnes) {
  const std::vector<Example> examples = Examples();
  ASSERT_GE(examples.size(), 10U);
  for (const Example& example : examples) {
    if (example.drawing == "damaged") {
      EXPECT_TRUE(Decoded(example.link).starts_with("refused: ")) << example.name;
    } else {
      EXPECT_EQ(Decoded(example.link), FileBytes(kRepository / example.drawing)) << example.name;
      EXPECT_TRUE(platform::looks_like_share_link(example.link)) << example.name;
    }
  }
}

TEST(ShareLink, WritesFragmentsThatReadBackAndKeepsAFullDrawingWellWithinTheLimit) {
  const std::string full = FileBytes(kRepository / "tests/share_link/data/full.dwg");
  const std::string fragment = platform::share_fragment(full);
  ASSERT_TRUE(fragment.starts_with("#drawing="));
  EXPECT_LT(fragment.size(), 20000U) << "a full 5000-row drawing";
  // Finding no other character means that the packed text uses letters, digits, '-' and '_', which
  // a URL carries without escaping.
  EXPECT_EQ(fragment.find_first_not_of("#=ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos);
  EXPECT_EQ(Decoded(fragment), full);
  // The reader finds the fragment in a whole address and ignores the blank before it and the line
  // end after it.
  EXPECT_EQ(Decoded(" https://example.org/page.html" + fragment + "\r\n"), full) << "as pasted";
}

TEST(ShareLink, RefusesWhatIsTooLongToBeALinkOrUnpacksBeyondAnyDrawing) {
  // Bytes that do not compress: the fragment would pass the limit.
  std::string noise;
  // Unsigned arithmetic wraps, so the sequence is the same on each run. The top byte is taken
  // because the low bits of such a generator repeat after a short period.
  unsigned state = 1;
  for (int i = 0; i < 30000; ++i) noise += static_cast<char>((state = state * 1103515245U + 12345U) >> 24);
  // An empty string is how share_fragment says that the packed drawing is too long.
  EXPECT_EQ(platform::share_fragment(noise), "");
  // The prefix takes the fragment over the limit by its own length.
  EXPECT_TRUE(
      Decoded("#drawing=" + std::string(platform::kLongestShareFragment, 'A')).starts_with("refused"));

  // A short link that unpacks to far more than any drawing: refused before it fills the memory.
  const std::string bomb = platform::share_fragment(std::string(platform::kLongestSharedText + 1, '0'));
  // share_fragment limits the packed length, not the text's, and repeated zeros pack small. So the
  // link gets made, and it is the reader that must refuse it, for one character too many.
  ASSERT_FALSE(bomb.empty());
  EXPECT_EQ(Decoded(bomb), "refused: the link unpacks to more than any drawing holds");
}

}  // namespace
