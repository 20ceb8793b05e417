// The game's own float text: it agrees with the standard library's to_chars and from_chars
// where the library has them (every float written, shortest and with a number of digits, and
// what reads back), and says the same of the values a scene, a script or a log line meets.

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/FloatText.h"

namespace rodovia {
namespace {

TEST(FloatText, WritesTheShortestTextThatReadsBack) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1.0f, "1"},
      {100.0f, "100"},
      {0.1f, "0.1"},
      {123.456f, "123.456"},
      {-2.5f, "-2.5"},
      {0.76f, "0.76"},
      {0.0001f, "1e-04"},  // as short as "0.0001" would not be: scientific wins
      {0.001f, "0.001"},
      {1e7f, "1e+07"},
      {12345678.0f, "12345678"},
      {1640412086272.0f, "1640412086272"},  // a whole number in full, as long as 1.6404121e+12
      {1.5e10f, "1.5e+10"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::min(), "1.1754944e-38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {1.0f / 60.0f, "0.016666668"},
      {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(floatText(c.value), c.text) << c.text;
  EXPECT_EQ(floatText(std::nanf("")), "nan");
  EXPECT_EQ(floatText(123.456f, 3), "123");
  EXPECT_EQ(floatText(12345678.0f, 3), "1.23e+07");
  EXPECT_EQ(floatText(0.0001f, 3), "0.0001");
}

TEST(FloatText, ReadsWholeDecimalTextsOnly) {
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  const Case cases[] = {
      {"1", 1.0f},
      {"-.5e-2", -0.005f},
      {"7.", 7.0f},
      {"1E3", 1000.0f},
      {"0.76", 0.76f},
      {"1e-40", 1e-40f},  // a denormal reads
      {"-0", -0.0f},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"0x1p3", std::nullopt},
      {"1,5", std::nullopt},
      {"1e50", std::nullopt},   // too large
      {"1e-50", std::nullopt},  // so small it would be zero
      {"0e-50", 0.0f},          // but zero is zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<float> read = readFloat(c.text);
    ASSERT_EQ(read.has_value(), c.value.has_value());
    if (read) {
      EXPECT_EQ(*read, *c.value);
      EXPECT_EQ(std::signbit(*read), std::signbit(*c.value));
    }
  }
  EXPECT_EQ(readFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(readFloat("-Infinity"), -std::numeric_limits<float>::infinity());
  ASSERT_TRUE(readFloat("NaN").has_value());
  EXPECT_TRUE(std::isnan(*readFloat("NaN")));
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Floats spread over every exponent (random bit patterns), and those around powers of two,
// where the float below is nearer than the one above.
std::vector<float> manyFloats() {
  std::vector<float> values;
  std::mt19937 random(20270103);
  for (int i = 0; i < 50000; ++i) {
    const float v = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(v)) values.push_back(v);
  }
  for (int e = -149; e <= 127; ++e) {
    const float power = std::ldexp(1.0f, e);
    values.push_back(power);
    values.push_back(std::nextafter(power, 0.0f));
    values.push_back(std::nextafter(power, std::numeric_limits<float>::infinity()));
  }
  return values;
}

TEST(FloatText, AgreesWithTheStandardLibrarysToCharsAndFromChars) {
  int disagreements = 0;
  for (const float v : manyFloats()) {
    char buffer[64];
    const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, v);
    const std::string expected(buffer, shortest.ptr);
    const std::string ours = floatText(v);
    const auto general =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
    const std::string expectedGeneral(buffer, general.ptr);
    float library = 0.0f;
    std::from_chars(ours.data(), ours.data() + ours.size(), library);
    const std::optional<float> read = readFloat(ours);
    const bool agree = ours == expected && floatText(v, 6) == expectedGeneral && read &&
                       std::bit_cast<std::uint32_t>(*read) == std::bit_cast<std::uint32_t>(library);
    if (!agree && ++disagreements <= 5)
      ADD_FAILURE() << expected << ": ours " << ours << ", " << floatText(v, 6) << " for "
                    << expectedGeneral;
  }
  EXPECT_EQ(disagreements, 0);
}
#endif

}  // namespace
}  // namespace rodovia
