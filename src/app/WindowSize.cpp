// --size WIDTHxHEIGHT of `rodovia play`, read apart from the player so that every build of the
// command reads it alike.

#include <charconv>

#include "app/PlayCommand.h"

namespace rodovia {

std::optional<std::pair<int, int>> parseWindowSize(std::string_view text) {
  constexpr int kLargest = 16384;
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  int size[2] = {0, 0};
  const std::string_view parts[2] = {text.substr(0, x), text.substr(x + 1)};
  for (int k = 0; k < 2; ++k) {
    const char* end = parts[k].data() + parts[k].size();
    const auto [stop, ec] = std::from_chars(parts[k].data(), end, size[k]);
    if (parts[k].empty() || ec != std::errc() || stop != end || size[k] < 1 || size[k] > kLargest)
      return std::nullopt;
  }
  return std::pair{size[0], size[1]};
}

}  // namespace rodovia
