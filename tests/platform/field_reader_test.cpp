#include "platform/files/field_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace platform {
namespace {

using Fields = std::vector<std::string>;

// Every field up to the end of the file.
Fields fields_of(const std::string& bytes) {
  std::istringstream in(bytes);
  Fields fields;
  while (std::optional<std::string> field = read_field(in)) fields.push_back(*field);
  return fields;
}

struct FieldsCase {
  std::string bytes;
  Fields fields;
};

class ReadFieldTest : public testing::TestWithParam<FieldsCase> {};

TEST_P(ReadFieldTest, SplitsAtCommasBlanksAndLineEnds) {
  EXPECT_EQ(fields_of(GetParam().bytes), GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, ReadFieldTest,
    testing::Values(FieldsCase{" 2 , 2 , 300 ,-1 \r\n300,100,0,42\r\n",
                               {"2", "2", "300", "-1", "300", "100", "0", "42"}},
                    FieldsCase{"", {}}, FieldsCase{" \t ", {}},
                    FieldsCase{"1\r2\n3\r\n4", {"1", "2", "3", "4"}},  // CR, LF and CR LF
                    // Line ends mean nothing before a field: blank lines are skipped.
                    FieldsCase{"1\n\r2", {"1", "2"}}, FieldsCase{"1\r\r2", {"1", "2"}},
                    FieldsCase{"1\r\n\r\n2", {"1", "2"}}, FieldsCase{"1\r\n \t \r\n\r\n2,3", {"1", "2", "3"}},
                    FieldsCase{"\r\n\r\n 4", {"4"}}, FieldsCase{"1 ,\r\n2", {"1", "2"}},
                    FieldsCase{"5\r\n\r\n", {"5"}},
                    // An empty field between two commas stays one, line ends or not.
                    FieldsCase{"1,,2", {"1", "", "2"}}, FieldsCase{"1,\r\n,2", {"1", "", "2"}},
                    FieldsCase{"1 2\t3", {"1", "2", "3"}},
                    FieldsCase{"1,2\x1a"
                               "3,4",
                               {"1", "2"}},  // byte 26 ends the file
                    FieldsCase{"\x1a"
                               "5",
                               {}},
                    FieldsCase{"7,\x1a", {"7"}},
                    FieldsCase{std::string("1\0"
                                           "2,\xff\x80",
                                           6),
                               {std::string("1\0"
                                            "2",
                                            3),
                                "\xff\x80"}},
                    FieldsCase{"0,0,<END>\r\n", {"0", "0", "<END>"}}));

// A file of a million zero bytes (or one that never ends) must not become one huge field.
TEST(ReadFieldTest, CutsAFieldThatGoesOnPastTheLongestAndLeavesTheRestUnread) {
  std::istringstream in(std::string(1'000'000, '\0'));
  EXPECT_EQ(read_field(in), std::string(kLongestField + 1, '\0'));
  EXPECT_EQ(in.tellg(), static_cast<std::streamoff>(kLongestField + 1));
}

}  // namespace
}  // namespace platform
