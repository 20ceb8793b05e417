#pragma once
// The host's default text form of a float: the shortest text that reads back as the same float.

#include <charconv>
#include <string>

namespace rodovia {

inline std::string floatText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace rodovia
