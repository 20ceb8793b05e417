#pragma once
// The two failures that game code meets when a scene is incomplete. The engine catches them (and
// every other exception) around each hook, listener, binding and routine step, logs them and goes
// on with the frame; the steps already done keep their effect.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace rodovia {

// A reference, array or object handle that the scene left empty, or whose object was destroyed.
class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An index outside a scene array.
class IndexOutOfRange : public std::out_of_range {
 public:
  IndexOutOfRange(std::int64_t index, std::size_t length, const char* array)
      : std::out_of_range("index " + std::to_string(index) + " is outside " + array + " (length " +
                          std::to_string(length) + ")") {}
};

}  // namespace rodovia
