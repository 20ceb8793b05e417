#pragma once
// The persistent preference store: float values under text keys. What is set survives a
// restart of the game. The game calls it from its one thread; the store keeps its own disk work
// off that thread, so a call never waits on a disk.

#include <string_view>

namespace rodovia {

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;

  virtual bool hasKey(std::string_view key) const = 0;
  // The value under `key`; 0.0 for a key that holds nothing.
  virtual float getFloat(std::string_view key) const = 0;
  // Setting the value a key already holds costs nothing.
  virtual void setFloat(std::string_view key, float value) = 0;
};

}  // namespace rodovia
