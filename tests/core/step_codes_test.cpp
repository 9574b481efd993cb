// Key decoding: one-character keys by their code (letters folded to upper case), extended keys by
// 255 plus the scan code.
#include "core/step_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

struct KeyCase {
  std::string key;
  std::int16_t code;
};

class DecodeKeyCases : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DecodeKeyCases, GivesTheStepCode) { EXPECT_EQ(step::DecodeKey(GetParam().key), GetParam().code); }

INSTANTIATE_TEST_SUITE_P(
    Keys, DecodeKeyCases,
    ::testing::Values(KeyCase{"", 0}, KeyCase{"a", 65}, KeyCase{"z", 90}, KeyCase{"L", 76}, KeyCase{"{", 123},
                      KeyCase{"`", 96}, KeyCase{"\r", 13}, KeyCase{"\xe9", 233}, KeyCase{"\xff", 255},
                      KeyCase{std::string("\0H", 2), 327}, KeyCase{std::string("\0G", 2), 326},
                      KeyCase{std::string("\0S", 2), 338}, KeyCase{std::string("\0\xff", 2), 510}));

}  // namespace
}  // namespace core
