#pragma once
// Floats as text and back, the same on every toolchain, in the C locale's form whatever the
// process's locale: the standard library's float to_chars and from_chars are missing from some
// (libc++ 13, the browser build's), so the game has its own, which agree with them.

#include <optional>
#include <string>
#include <string_view>

namespace rodovia {

// The shortest text that reads back as the same float, in fixed or scientific form, whichever
// is shorter (fixed when they are as long): "100", "0.1", "1e-05", "3.4028235e+38", "-0", "inf".
std::string floatText(float value);
// With `digits` significant digits, as printf's %g writes them: "123" for 123.456 and 3 digits.
std::string floatText(float value, int digits);

// The float that all of `text` spells: an optional '-', digits with an optional point, an
// optional exponent ("-.5e-2", "7.", "1E3"), or "inf", "infinity", "nan" in any case. Nothing
// for anything else (spaces, '+', hexadecimal, a part left over) or for a number too large for
// a float or so small that it is zero though its digits are not.
std::optional<float> readFloat(std::string_view text);

}  // namespace rodovia
