/*
 * Checks which texts the number parsers accept and what they leave in the output argument. Tables
 * of texts go through the currency integer, currency float and plain decimal parsers, with
 * std::nullopt marking a text that must be refused. The currency forms allow brackets, trailing
 * signs and grouping commas but no exponent; the decimal form is the reverse.
 */
#include "game/data/NumberParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace game {
namespace {

struct IntCase {
  std::string text;
  std::optional<int32_t> expected;
};

TEST(NumberParserTest, CurrencyIntegers) {
  // Commas after the first digit are skipped wherever they stand, so "1,,0" is 10, yet ",12"
  // fails. A fraction passes only when it is zero. The bytes C2 A4 are the UTF-8 currency sign;
  // its literal is split before "12" because a hex escape would otherwise take in the digits that
  // follow.
  const IntCase cases[] = {
      {"12", 12},
      {"  12  ", 12},
      {"+12", 12},
      {"-12", -12},
      {"12-", -12},
      {"12+", 12},
      {"(12)", -12},
      {"( 12 )", std::nullopt},  // like "- 12": no white space right after a sign
      {"\xC2\xA4"
       "12",
       12},
      {"12\xC2\xA4", 12},
      {"-\xC2\xA4 12", -12},
      {"1,000", 1000},
      {"1,,0", 10},
      {"12.0", 12},
      {"12.", 12},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"12.5", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"x", std::nullopt},
      {"12x", std::nullopt},
      {"- 12", std::nullopt},
      {"-12-", std::nullopt},
      {"(12", std::nullopt},
      {"12)", std::nullopt},
      {"(-12)", std::nullopt},
      {",12", std::nullopt},
      {"1.0.0", std::nullopt},
      {"1e3", std::nullopt},
      {"\xC2\xA4\xC2\xA4"
       "12",
       std::nullopt},
  };
  for (const IntCase& c : cases) {
    // 777 is a marker: a refused text must return false and also leave the caller's value as it
    // was.
    int32_t value = 777;
    bool ok = NumberParser::ParseCurrencyInt(c.text, value);
    EXPECT_EQ(ok, c.expected.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(value, c.expected.value_or(777)) << '"' << c.text << '"';
  }
}

struct FloatCase {
  std::string text;
  std::optional<float> expected;
};

TEST(NumberParserTest, CurrencyFloats) {
  const FloatCase cases[] = {
      {"10", 10.0f},         {"10.5", 10.5f},         {".5", 0.5f},       {"-1", -1.0f},
      {"(0.25)", -0.25f},    {"3-", -3.0f},           {" 4 ", 4.0f},      {"1,234.5", 1234.5f},
      {"0", 0.0f},           {"x", std::nullopt},     {"", std::nullopt}, {".", std::nullopt},
      {"1e5", std::nullopt}, {"1.5.5", std::nullopt},
  };
  for (const FloatCase& c : cases) {
    float value = 777;
    bool ok = NumberParser::ParseCurrencyFloat(c.text, value);
    EXPECT_EQ(ok, c.expected.has_value()) << '"' << c.text << '"';
    EXPECT_FLOAT_EQ(value, c.expected.value_or(777)) << '"' << c.text << '"';
  }
}

TEST(NumberParserTest, CurrencyFloatBeyondRangeIsInfiniteAndTinyIsZero) {
  float value = 0;
  // Fifty nines are about 1e50, past the float maximum of about 3.4e38, yet the parse succeeds
  // with infinity. The last text is 1e-61, below the smallest float above zero, and becomes 0.
  ASSERT_TRUE(NumberParser::ParseCurrencyFloat(std::string(50, '9'), value));
  EXPECT_TRUE(std::isinf(value) && value > 0);
  ASSERT_TRUE(NumberParser::ParseCurrencyFloat("-" + std::string(50, '9'), value));
  EXPECT_TRUE(std::isinf(value) && value < 0);
  ASSERT_TRUE(NumberParser::ParseCurrencyFloat("0." + std::string(60, '0') + "1", value));
  EXPECT_EQ(value, 0.0f);
}

TEST(NumberParserTest, DecimalFloats) {
  // Here "1e999" is refused, whereas the currency parser accepts an oversized number as infinity.
  const FloatCase cases[] = {
      {"35.5", 35.5f},      {" 35.5 ", 35.5f},    {"-2", -2.0f},          {"+2", 2.0f},
      {"1e2", 100.0f},      {"2.5E-1", 0.25f},    {"35,5", std::nullopt}, {"(3)", std::nullopt},
      {"3-", std::nullopt}, {"1e", std::nullopt}, {"", std::nullopt},     {"1e999", std::nullopt},
  };
  for (const FloatCase& c : cases) {
    float value = 777;
    bool ok = NumberParser::ParseDecimalFloat(c.text, value);
    EXPECT_EQ(ok, c.expected.has_value()) << '"' << c.text << '"';
    EXPECT_FLOAT_EQ(value, c.expected.value_or(777)) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace game
