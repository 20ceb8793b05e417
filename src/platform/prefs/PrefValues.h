#pragma once
// The preference store's values in memory: looked up by a key's text without building a string,
// so the game's every-frame writes of unchanged values cost a hash and a compare.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace rodovia {

// Not noexcept on purpose: the standard library then keeps each key's hash beside it, and a
// lookup compares hashes before it compares text (and never hashes a stored key again).
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using PrefValues = std::unordered_map<std::string, float, KeyHash, std::equal_to<>>;

}  // namespace rodovia
