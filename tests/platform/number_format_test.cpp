/*
 * Checks how numbers are written as text and read back. Fixed tables pin down the forms and the
 * limits, and seeded random values then compare the writer with the standard library, send written
 * numbers through the reader, and feed the reader random text. Written numbers carry a sign
 * position and a trailing space, which the reader refuses, so the round trip strips them first.
 */
#include "platform/files/number_format.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

// (std::bit_cast is missing from some standard libraries these tests also run on.)
float float_from_bits(std::uint32_t bits) {
  // Copying the bytes is the defined way to reinterpret them; reading through a cast pointer would
  // break the aliasing rules.
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TEST(FormatNumberTest, IntegersHaveASignPositionAndATrailingSpace) {
  EXPECT_EQ(format_number(0), " 0 ");
  EXPECT_EQ(format_number(300), " 300 ");
  EXPECT_EQ(format_number(-1), "-1 ");
  // The lowest int has no positive counterpart, so a writer that simply negates it would overflow.
  EXPECT_EQ(format_number(std::numeric_limits<int>::min()), "-2147483648 ");
}

struct RealFormCase {
  float value;
  const char* text;
};

class FormatRealTest : public testing::TestWithParam<RealFormCase> {};

TEST_P(FormatRealTest, WritesTheShortestForm) { EXPECT_EQ(format_number(GetParam().value), GetParam().text); }

// Whole values below 1e7 are written plainly, even 100000, where "1e+05" would be shorter.
// Otherwise the shorter form wins: "1e+07" over "10000000", but "123456790" over "1.2345679e+08".
// Those nine digits are the fewest that identify the float, padded with a zero. Values that are
// not finite are written as 0.
INSTANTIATE_TEST_SUITE_P(Reals, FormatRealTest,
                         testing::Values(RealFormCase{2.0f, " 2 "}, RealFormCase{15.0f, " 15 "},
                                         RealFormCase{-1.5f, "-1.5 "}, RealFormCase{0.1f, " 0.1 "},
                                         RealFormCase{1e10f, " 1e+10 "}, RealFormCase{100000.0f, " 100000 "},
                                         RealFormCase{-9999999.0f, "-9999999 "},
                                         RealFormCase{1e7f, " 1e+07 "},
                                         RealFormCase{123456789.0f, " 123456790 "},
                                         RealFormCase{1.5e-5f, " 1.5e-05 "}, RealFormCase{0.001f, " 0.001 "},
                                         RealFormCase{3.4028235e38f, " 3.4028235e+38 "},
                                         RealFormCase{std::numeric_limits<float>::denorm_min(), " 1e-45 "},
                                         RealFormCase{std::numeric_limits<float>::min(), " 1.1754944e-38 "},
                                         RealFormCase{0x1p-126f * 3, " 3.526483e-38 "},
                                         RealFormCase{-0.0f, " 0 "},  // zero is not negative
                                         RealFormCase{std::numeric_limits<float>::quiet_NaN(), " 0 "},
                                         RealFormCase{-std::numeric_limits<float>::infinity(), " 0 "}));

// Where the standard library can write floats itself, every form must be byte for byte its
// shortest form: random values, and the powers of two, whose neighbours lie unevenly around them.
#if defined(__cpp_lib_to_chars)
std::string text_of_bits(float value) {
  // A failure shows the bits, since the decimal text is the very thing in doubt.
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return "bits " + std::to_string(bits);
}

TEST(FormatRealTest, MatchesTheStandardLibrarysShortestForm) {
  const auto standard = [](float value) {
    std::array<char, 32> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    return std::string(digits.data(), end);
  };
  std::vector<float> values;
  // Exponents 1 to 254 are the normal floats. The mantissas give each power of two, the float just
  // above it, and the last float before the next power.
  for (std::uint32_t exponent = 1; exponent < 255; ++exponent) {
    for (const std::uint32_t mantissa : {0u, 1u, 0x7fffffu}) {
      values.push_back(float_from_bits(exponent << 23 | mantissa));
    }
  }
  // A fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937 random(3);
  for (int i = 0; i < 100000; ++i) values.push_back(float_from_bits(static_cast<std::uint32_t>(random())));
  for (const float value : values) {
    // Whole values are left out because the two forms differ there by design: the standard library
    // writes 100000 as "1e+05" and 123456789.0f as "123456792".
    if (!std::isfinite(value) || value == 0 || value == std::trunc(value)) continue;
    // A negative number already has its minus in the sign position; others get a space.
    const std::string expected = (value < 0 ? "" : " ") + standard(value) + " ";
    ASSERT_EQ(format_number(value), expected) << text_of_bits(value);
  }
}
#endif

struct ParsedRealCase {
  std::string text;
  float value;
};

class ParseRealTest : public testing::TestWithParam<ParsedRealCase> {};

TEST_P(ParseRealTest, ReadsDecimalNumbers) {
  const std::optional<float> value = parse_real(GetParam().text);
  ASSERT_TRUE(value) << GetParam().text;
  EXPECT_EQ(*value, GetParam().value);
}

// Limits apply to the value, not to its parts: "0e99999" is zero despite its exponent, and 1
// followed by 400 zeros with "e-400" is 1, though its digits alone exceed even a double.
INSTANTIATE_TEST_SUITE_P(Numbers, ParseRealTest,
                         testing::Values(ParsedRealCase{"2", 2.0f}, ParsedRealCase{"-1.5", -1.5f},
                                         ParsedRealCase{"+3", 3.0f}, ParsedRealCase{"007", 7.0f},
                                         ParsedRealCase{".5", 0.5f}, ParsedRealCase{"5.", 5.0f},
                                         ParsedRealCase{"0.1", 0.1f}, ParsedRealCase{"1e+10", 1e10f},
                                         ParsedRealCase{"25E-1", 2.5f}, ParsedRealCase{"0e99999", 0.0f},
                                         ParsedRealCase{"1e-45", std::numeric_limits<float>::denorm_min()},
                                         ParsedRealCase{"3.4028234e38", std::numeric_limits<float>::max()},
                                         ParsedRealCase{"1" + std::string(400, '0') + "e-400", 1.0f}));

class NotARealTest : public testing::TestWithParam<std::string> {};

TEST_P(NotARealTest, IsRefused) {
  EXPECT_FALSE(parse_real(GetParam()));
  EXPECT_FALSE(parse_int16(GetParam()));
}

// Values out of range are refused, not rounded to infinity or zero: 1e39 is above the largest
// float, and 1e-46 is less than half the smallest. The strings with zero bytes are given lengths
// so that the byte is really tested.
INSTANTIATE_TEST_SUITE_P(Texts, NotARealTest,
                         testing::Values("", "+", "-", ".", "e5", "1e", "1e+", "nan", "NaN", "inf", "-inf",
                                         "infinity", "0x10", "1,5", " 1", "1 ", "1.2.3", "--1", "+-1",
                                         "12abc", "<END>", std::string("1\0", 2), std::string("\0", 1),
                                         "1e99999", "1e39", "-1e39", "1e-46", "1e-99999",
                                         std::string(400, '9')));

// The value counts, not the spelling: an exponent or a fraction of zero is accepted as long as the
// result is whole and fits 16 bits.
TEST(ParseInt16Test, TakesWholeValuesInRange) {
  EXPECT_EQ(parse_int16("32767"), 32767);
  EXPECT_EQ(parse_int16("-32768"), -32768);
  EXPECT_EQ(parse_int16("1e4"), 10000);
  EXPECT_EQ(parse_int16("7.0"), 7);
  EXPECT_EQ(parse_int16("-0"), 0);
  EXPECT_FALSE(parse_int16("32768"));
  EXPECT_FALSE(parse_int16("-32769"));
  EXPECT_FALSE(parse_int16("0.5"));
  EXPECT_FALSE(parse_int16("1e5"));
}

TEST(NumberFormRoundTripTest, EveryWrittenRealReadsBackAsTheSameValue) {
  std::mt19937 random(1);
  for (int i = 0; i < 20000; ++i) {
    const float value = float_from_bits(static_cast<std::uint32_t>(random()));
    // These are written as 0 and so could not read back as themselves.
    if (!std::isfinite(value)) continue;
    const std::string text = format_number(value);
    ASSERT_EQ(text.back(), ' ');
    // For " 300 " start is 1 and the length 5 - 1 - 1 = 3, leaving "300"; for "-1 " the minus
    // stays.
    const std::size_t start = text.front() == ' ' ? 1 : 0;
    const std::optional<float> back =
        parse_real(std::string_view(text).substr(start, text.size() - start - 1));
    ASSERT_TRUE(back) << text;
    // Negative zero is written without its sign, but passes because -0.0 == 0.0.
    EXPECT_EQ(*back, value) << text;
  }
}

TEST(NumberFormRoundTripTest, RandomTextIsEitherRefusedOrAFiniteNumber) {
  static constexpr char kAlphabet[] = "0123456789+-.eE,x \0\x1a\xff";
  // The explicit size keeps the zero byte inside the alphabet and leaves out the terminating one.
  const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);
  std::mt19937 random(2);
  for (int i = 0; i < 50000; ++i) {
    std::string text(random() % 12, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    const std::optional<float> real = parse_real(text);
    if (real) {
      EXPECT_TRUE(std::isfinite(*real)) << text;
    }
    const std::optional<std::int16_t> whole = parse_int16(text);
    if (whole) {
      // An accepted whole number must be accepted as a real too, since an empty optional equals no
      // value. The comparison can be exact because a float holds each 16-bit integer exactly.
      EXPECT_EQ(real, static_cast<float>(*whole)) << text;
    }
  }
}

}  // namespace
}  // namespace platform
