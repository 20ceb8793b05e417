#pragma once
// A preference store that keeps its values in memory only: fuzzing runs thousands of games a
// second and none of them may leave anything on disk.

#include <map>
#include <string>
#include <string_view>

#include "host/PrefsStore.h"

namespace rodovia::fuzz {

class MemoryPrefs final : public PrefsStore {
 public:
  bool hasKey(std::string_view key) const override { return values_.contains(key); }
  float getFloat(std::string_view key) const override {
    const auto it = values_.find(key);
    return it == values_.end() ? 0.0f : it->second;
  }
  void setFloat(std::string_view key, float value) override {
    values_.insert_or_assign(std::string(key), value);
  }

 private:
  std::map<std::string, float, std::less<>> values_;
};

}  // namespace rodovia::fuzz
