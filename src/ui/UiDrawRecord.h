#pragma once
// What ImGui drew in a frame, kept to tell whether the next frame draws exactly the same: the
// display it was drawn for and every vertex, index and command of every draw list. A command
// that calls back into the program draws what no record can see, so a frame with one is never
// the same as any other.

#include <cstddef>
#include <vector>

struct ImDrawData;

namespace rodovia::ui {

class UiDrawRecord {
 public:
  // Whether `data` draws what the frame kept last drew; keeps `data` for the next frame's
  // question either way.
  bool sameAsLast(const ImDrawData& data);

 private:
  std::vector<std::byte> last_;
  std::vector<std::byte> now_;
  bool lastComparable_ = false;
};

}  // namespace rodovia::ui
