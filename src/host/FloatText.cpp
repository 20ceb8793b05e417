#include "host/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rodovia {
namespace {

// A decimal of a few significant digits: 0.d1d2... times 10 to the power exponent + 1, that is,
// d1.d2d3... e`exponent`.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading zero; at least one digit
  int exponent = 0;
};

// `value`'s closest decimal of `significant` digits (printf's correctly rounded %e).
Decimal closest(float value, int significant) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", significant - 1, static_cast<double>(value));
  Decimal d;
  const char* p = text;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; *p != 'e'; ++p)
    if (*p != '.') d.digits += *p;
  d.exponent = std::atoi(p + 1);
  return d;
}

std::string scientific(const Decimal& d) {
  std::string text = d.negative ? "-" : "";
  text += d.digits[0];
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                std::abs(d.exponent));
  return text + exponent;
}

// Fixed, as the standard library writes it: a whole number in full (its exact digits, as long as
// the shortest ones padded with zeros would be), a fraction from its shortest digits.
std::string fixed(const Decimal& d, float value) {
  std::string text = d.negative ? "-" : "";
  const int points = static_cast<int>(d.digits.size());
  if (d.exponent < 0) {
    text += "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  } else if (d.exponent + 1 >= points) {
    char whole[64];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
    return whole;
  } else {
    text += d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + "." +
            d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
  }
  return text;
}

// `d` with one added to (or taken from) its last digit, carrying as needed.
Decimal step(Decimal d, int by) {
  int i = static_cast<int>(d.digits.size()) - 1;
  for (; i >= 0; --i) {
    const int digit = d.digits[static_cast<std::size_t>(i)] - '0' + by;
    if (digit >= 0 && digit <= 9) {
      d.digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + digit);
      break;
    }
    d.digits[static_cast<std::size_t>(i)] = by > 0 ? '0' : '9';
  }
  if (i < 0 && by > 0) {  // 9.99 + 0.01 = 10.0: one more place, the last digit dropped
    d.digits.insert(d.digits.begin(), '1');
    d.digits.pop_back();
    ++d.exponent;
  }
  if (d.digits[0] == '0') {  // 1.00 - 0.01 = 0.99: a digit lost at the front
    d.digits.erase(d.digits.begin());
    d.digits += '9';
    --d.exponent;
  }
  return d;
}

bool readsBackAs(const Decimal& d, float value) {
  if (d.digits.empty() || d.digits[0] == '0') return false;
  const std::optional<float> read = readFloat(scientific(d));
  return read && *read == value;
}

}  // namespace

std::string floatText(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
  // The fewest digits that read back; of those, the closest to the value (or, just at a power
  // of two, where the float below is nearer, the one on the other side).
  for (int significant = 1; significant <= 9; ++significant) {
    const Decimal near = closest(value, significant);
    for (const Decimal& d : {near, step(near, 1), step(near, -1)}) {
      if (!readsBackAs(d, value)) continue;
      const std::string f = fixed(d, value);
      const std::string e = scientific(d);
      return f.size() <= e.size() ? f : e;
    }
  }
  return scientific(closest(value, 9));  // nine digits always read back
}

std::string floatText(float value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
  return text;
}

std::optional<float> readFloat(std::string_view text) {
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (at(i) == '-') ++i;
  std::string_view rest = text.substr(i);
  const auto spelled = [&](std::string_view word) {
    if (rest.size() != word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
      if ((rest[k] | 0x20) != word[k]) return false;
    return true;
  };
  const bool negative = i == 1;
  if (spelled("inf") || spelled("infinity")) return negative ? -HUGE_VALF : HUGE_VALF;
  if (spelled("nan")) return negative ? -std::nanf("") : std::nanf("");

  bool anyDigit = false;
  bool nonZero = false;
  for (; isDigit(at(i)); ++i) {
    anyDigit = true;
    nonZero = nonZero || at(i) != '0';
  }
  if (at(i) == '.') {
    for (++i; isDigit(at(i)); ++i) {
      anyDigit = true;
      nonZero = nonZero || at(i) != '0';
    }
  }
  if (!anyDigit) return std::nullopt;
  if (at(i) == 'e' || at(i) == 'E') {
    ++i;
    if (at(i) == '+' || at(i) == '-') ++i;
    if (!isDigit(at(i))) return std::nullopt;
    while (isDigit(at(i))) ++i;
  }
  if (i != text.size()) return std::nullopt;

  // The text is plain decimal now: strtof reads it (correctly rounded); the game sets no
  // locale, so the point is a point.
  const std::string copy(text);
  const float value = std::strtof(copy.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;         // too large for a float
  if (value == 0.0f && nonZero) return std::nullopt;  // too small: lost altogether
  return value;
}

}  // namespace rodovia
