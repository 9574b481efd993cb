/*
 * Checks a reader and writer of text files that works in one folder and has one channel: opening a
 * file gives up what was open before, and a failed read or write closes the channel and throws
 * FileError. A write goes to a temporary beside the target, and finish_write puts that in the
 * target's place, so until then the old file can still be read. The fixture's put, bytes_of and
 * names go straight to the disk, so the results are judged without the class under test.
 */
#include "platform/files/text_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "platform/errors.h"
#include "platform/files/field_reader.h"
#include "support/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class TextFilesTest : public testing::Test {
 protected:
  // Binary mode keeps "\r\n" and control bytes as given. The stream is a temporary that closes at
  // the end of the statement, so the bytes are in the file when put returns.
  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  // A file that cannot be opened gives an empty string, the same as an empty file.
  std::string bytes_of(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Lists files and folders directly in the folder, without going into subfolders, so a forgotten
  // temporary shows up as an extra name.
  std::set<std::string> names() const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_))
      names.insert(entry.path().filename());
    return names;
  }

  // Must be declared before folder_, which refers to the path inside it.
  test_support::TempFolder temp_;
  const fs::path& folder_ = temp_.path();
};

TEST_F(TextFilesTest, WritesTextAndReadsItsNumbersBack) {
  TextFiles files(folder_);
  files.open_write("DOODLUX1.DWG");
  // The text is written as it stands; write_text adds no line end of its own.
  files.write_text(" 2 , 300 ,-1.5 \r\n");
  files.write_text("300,100,0,42,0,0,0,0,<END>\r\n");
  files.finish_write();
  EXPECT_FALSE(files.is_open());
  EXPECT_EQ(bytes_of("DOODLUX1.DWG"), " 2 , 300 ,-1.5 \r\n300,100,0,42,0,0,0,0,<END>\r\n");

  files.open_read("DOODLUX1.DWG");
  // Commas and line ends both separate fields, and blanks around a number are skipped, so the
  // reads run from the first line into the second.
  EXPECT_EQ(files.read_real(), 2.0f);
  EXPECT_EQ(files.read_int16(), 300);
  EXPECT_EQ(files.read_real(), -1.5f);
  for (const int value : {300, 100, 0, 42, 0, 0, 0, 0}) EXPECT_EQ(files.read_int16(), value);
  EXPECT_THROW(files.read_int16(), FileError);  // "<END>" is not a number
  EXPECT_FALSE(files.is_open());
}

struct BadReadCase {
  std::string bytes;
  // Selects the reader for the whole case: read_int16 if true, read_real if false.
  bool as_int16;
  int good_reads;  // before the read that fails
};

class TextFilesReadFailureTest : public TextFilesTest, public testing::WithParamInterface<BadReadCase> {};

TEST_P(TextFilesReadFailureTest, FailsAndClosesTheChannel) {
  put("IN.DWG", GetParam().bytes);
  TextFiles files(folder_);
  files.open_read("IN.DWG");
  for (int i = 0; i < GetParam().good_reads; ++i)
    GetParam().as_int16 ? files.read_int16() : files.read_real();
  EXPECT_THROW(GetParam().as_int16 ? files.read_int16() : files.read_real(), FileError);
  EXPECT_FALSE(files.is_open());
  // With the channel closed, a further read fails as well instead of going on to the next field.
  EXPECT_THROW(files.read_real(), FileError);
}

// A last number may end at the end of the file, but the read after it fails. The byte 0x1a ends
// the data, so the 2 behind it is not read; the literal is split because "\x1a2" would be a single
// escape. 40000 is above the 32767 that an int16 can hold, 1.5 is not whole, and the empty field
// in "1,,2" is not taken as zero.
INSTANTIATE_TEST_SUITE_P(
    Files, TextFilesReadFailureTest,
    testing::Values(BadReadCase{"", false, 0}, BadReadCase{"5", false, 1}, BadReadCase{"5,6\r\n", true, 2},
                    BadReadCase{"1\x1a"
                                "2",
                                false, 1},
                    BadReadCase{"abc", false, 0}, BadReadCase{"nan", false, 0}, BadReadCase{"inf", false, 0},
                    BadReadCase{"1e99999", false, 0}, BadReadCase{"40000", true, 0},
                    BadReadCase{"1.5", true, 0}, BadReadCase{std::string("4\0", 2), false, 0},
                    BadReadCase{"1,,2", false, 1},
                    // zeros are a number only up to the longest field
                    BadReadCase{std::string(kLongestField, '0') + "," + std::string(kLongestField + 1, '0'),
                                false, 1}));

TEST_F(TextFilesTest, AMissingFileFailsToOpen) {
  TextFiles files(folder_);
  EXPECT_THROW(files.open_read("DOODLUX9.DWG"), FileError);
  EXPECT_FALSE(files.is_open());
}

// Anything under the name counts, also what cannot be read, so that it is never replaced unasked.
TEST_F(TextFilesTest, ExistsAnswersForAnythingUnderTheName) {
  put("DOODLUX1.DWG", "1");
  // A directory has the name but cannot be read as a drawing, and still counts as existing.
  fs::create_directories(folder_ / "DOODLUX2.DWG");
  TextFiles files(folder_);
  files.open_read("DOODLUX1.DWG");
  EXPECT_TRUE(files.exists("DOODLUX1.DWG"));
  EXPECT_FALSE(files.is_open()) << "like an open for reading, it closes the channel";
  EXPECT_TRUE(files.exists("DOODLUX2.DWG"));
  EXPECT_FALSE(files.exists("DOODLUX3.DWG"));
}

class TextFilesNameTest : public TextFilesTest, public testing::WithParamInterface<std::string> {};

TEST_P(TextFilesNameTest, NamesThatAreNotPlainFileNamesFail) {
  fs::create_directories(folder_ / "inner");
  put("inner/A.DWG", "1");
  const fs::path outside = folder_.parent_path() / (folder_.filename().string() + "-outside.DWG");
  TextFiles files(folder_ / "inner");
  // Opens a good file first, so that the refused name has a channel to close.
  files.open_read("A.DWG");
  EXPECT_THROW(files.open_read(GetParam()), FileError);
  EXPECT_FALSE(files.is_open());
  EXPECT_THROW(files.open_write(GetParam()), FileError);
  EXPECT_FALSE(files.is_open());
  EXPECT_THROW(files.exists(GetParam()), FileError);
  // A write let through for "../A.DWG" would have left its file or its temporary here.
  EXPECT_EQ(names(), std::set<std::string>{"inner"});
  EXPECT_FALSE(fs::exists(outside));
}

// The last name has a null byte after "A.DWG". Cut off there, as a C string would be, it would
// match the file that exists.
INSTANTIATE_TEST_SUITE_P(Names, TextFilesNameTest,
                         testing::Values("", ".", "..", "../A.DWG", "inner/A.DWG", "/etc/passwd",
                                         std::string("A.DWG\0/x", 8)));

TEST_F(TextFilesTest, TheOldFileStaysUntilTheWriteIsFinished) {
  put("DOODLUX2.DWG", "old");
  TextFiles files(folder_);
  files.open_write("DOODLUX2.DWG");
  files.write_text("new");
  EXPECT_EQ(bytes_of("DOODLUX2.DWG"), "old");
  EXPECT_EQ(names().size(), 2u);  // the temporary beside it
  // close_all abandons an unfinished write: the temporary goes and the old file stays.
  files.close_all();
  EXPECT_EQ(bytes_of("DOODLUX2.DWG"), "old");
  EXPECT_EQ(names(), std::set<std::string>{"DOODLUX2.DWG"});

  files.open_write("DOODLUX2.DWG");
  files.write_text("new");
  files.open_read("DOODLUX2.DWG");  // opening another channel abandons the write
  files.close_all();
  EXPECT_EQ(bytes_of("DOODLUX2.DWG"), "old");
  EXPECT_EQ(names(), std::set<std::string>{"DOODLUX2.DWG"});

  files.open_write("DOODLUX2.DWG");
  files.write_text("new");
  files.finish_write();
  EXPECT_EQ(bytes_of("DOODLUX2.DWG"), "new");
  EXPECT_EQ(names(), std::set<std::string>{"DOODLUX2.DWG"});
}

TEST_F(TextFilesTest, AFailedWriteLeavesTheTargetAndNoTemporary) {
  // A file cannot be renamed over a folder that has something in it, so the failure comes in
  // finish_write, after the text was accepted.
  fs::create_directories(folder_ / "DOODLUX3.DWG" / "kept");  // a target that cannot be replaced
  TextFiles files(folder_);
  files.open_write("DOODLUX3.DWG");
  files.write_text("1");
  EXPECT_THROW(files.finish_write(), FileError);
  EXPECT_FALSE(files.is_open());
  EXPECT_TRUE(fs::exists(folder_ / "DOODLUX3.DWG" / "kept"));
  EXPECT_EQ(names(), std::set<std::string>{"DOODLUX3.DWG"});

  TextFiles nowhere(folder_ / "missing");
  // Here open_write itself fails, as there is no folder to hold the temporary.
  EXPECT_THROW(nowhere.open_write("DOODLUX3.DWG"), FileError);
  EXPECT_FALSE(nowhere.is_open());
}

TEST_F(TextFilesTest, WritingWithoutAWriteChannelFails) {
  put("DOODLUX4.DWG", "1");
  TextFiles files(folder_);
  EXPECT_THROW(files.write_text("x"), FileError);
  EXPECT_THROW(files.finish_write(), FileError);
  files.open_read("DOODLUX4.DWG");
  // Writing to a channel open for reading closes it, and so does reading from one open for
  // writing.
  EXPECT_THROW(files.write_text("1"), FileError);
  EXPECT_FALSE(files.is_open());
  files.open_write("DOODLUX4.DWG");
  EXPECT_THROW(files.read_real(), FileError);
  EXPECT_FALSE(files.is_open());
  // The failed read also abandoned the write that was open, so no temporary is left and the file
  // still holds its "1".
  EXPECT_EQ(names(), std::set<std::string>{"DOODLUX4.DWG"});
  EXPECT_EQ(bytes_of("DOODLUX4.DWG"), "1");
}

TEST_F(TextFilesTest, TwoWritersOfOneNameDoNotShareATemporary) {
  TextFiles first(folder_);
  TextFiles second(folder_);
  first.open_write("DOODLUX5.DWG");
  second.open_write("DOODLUX5.DWG");
  first.write_text("first");
  second.write_text("second");
  // Both writes are open at once. With a shared temporary, the first finish would take the second
  // writer's text or leave it nothing to rename; with separate ones, the last to finish wins.
  first.finish_write();
  EXPECT_EQ(bytes_of("DOODLUX5.DWG"), "first");
  second.finish_write();
  EXPECT_EQ(bytes_of("DOODLUX5.DWG"), "second");
  EXPECT_EQ(names(), std::set<std::string>{"DOODLUX5.DWG"});
}

TEST_F(TextFilesTest, AWriteOfANewFileNeverReplacesOneAndTakesTheNextFreeName) {
  put("KEPT.DWG", "first");
  put("KEPT-2.DWG", "second");
  fs::permissions(folder_ / "KEPT.DWG", fs::perms(0444));
  TextFiles files(folder_);
  // The plain name is tried first, then "-2", "-3" and so on. Two are taken, so the third text
  // goes to KEPT-3.DWG, and the name used is returned so that the caller can report it.
  EXPECT_EQ(files.write_new("KEPT", ".DWG", "third"), "KEPT-3.DWG");
  EXPECT_EQ(files.write_new("OTHER", ".DWG", "fourth"), "OTHER.DWG");
  EXPECT_EQ(bytes_of("KEPT.DWG"), "first");
  EXPECT_EQ(bytes_of("KEPT-2.DWG"), "second");
  EXPECT_EQ(bytes_of("KEPT-3.DWG"), "third");
  EXPECT_EQ(bytes_of("OTHER.DWG"), "fourth");
  EXPECT_EQ(names(), (std::set<std::string>{"KEPT.DWG", "KEPT-2.DWG", "KEPT-3.DWG", "OTHER.DWG"}));
}

TEST_F(TextFilesTest, AnyBytesAreSafeToRead) {
  static constexpr char kBytes[] = "0123456789 ,\r\n\t.-+eE\x1a\0\xff<>";
  // A fixed seed gives the same files in each run, so a failure can be repeated.
  std::mt19937 random(3);
  TextFiles files(folder_);
  for (int file = 0; file < 300; ++file) {
    std::string bytes(random() % 200, ' ');
    // The "- 1" leaves out the null that closes the literal; the one written inside it stays in
    // the choice.
    for (char& c : bytes) c = kBytes[random() % (sizeof kBytes - 1)];
    put("RANDOM.DWG", bytes);
    files.open_read("RANDOM.DWG");
    // Every read takes at least one byte or fails, so this ends.
    for (int read = 0; files.is_open(); ++read) {
      // The files have at most 199 bytes, so a read that consumed nothing would fail here instead
      // of looping forever.
      ASSERT_LE(read, 200);
      try {
        // Alternates the two readers, so both meet the odd bytes.
        read % 2 ? files.read_int16() : files.read_real();
      } catch (const FileError&) {
        EXPECT_FALSE(files.is_open());
      }
    }
  }
}

}  // namespace
}  // namespace platform
