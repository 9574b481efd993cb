#include "platform/input/typematic.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct RepeatByteCase {
  unsigned char byte;
  double delay_s;
  double period_s;
};

class DecodeTypematicTest : public testing::TestWithParam<RepeatByteCase> {};

TEST_P(DecodeTypematicTest, GivesDelayAndPeriod) {
  const Typematic typematic = decode_typematic(GetParam().byte);
  EXPECT_DOUBLE_EQ(typematic.delay_s, GetParam().delay_s);
  EXPECT_NEAR(typematic.period_s, GetParam().period_s, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(RepeatBytes, DecodeTypematicTest,
                         testing::Values(RepeatByteCase{0x00, 0.25, 0.03336},  // about 30 a second
                                         RepeatByteCase{0x2C, 0.50, 0.10008},  // about 10 a second
                                         RepeatByteCase{0x1F, 0.25, 0.50040},  // about 2 a second
                                         RepeatByteCase{0x0B, 0.25, 0.09174},  // rate bits A=3, B=1
                                         RepeatByteCase{0x60, 1.00, 0.03336},  // longest delay
                                         RepeatByteCase{0x80, 0.25, 0.03336}   // bit 7 is not used
                                         ));

}  // namespace
}  // namespace platform
