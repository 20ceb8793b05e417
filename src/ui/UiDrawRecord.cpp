#include "ui/UiDrawRecord.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include <imgui.h>

namespace rodovia::ui {
namespace {

// Vertices and indices are copied as they lie: they hold no padding, so equal bytes are equal
// values.
static_assert(sizeof(ImDrawVert) == 2 * sizeof(ImVec2) + sizeof(ImU32));
static_assert(std::is_unsigned_v<ImDrawIdx>);

class Writer {
 public:
  explicit Writer(std::vector<std::byte>& out) : out_(out) { out_.clear(); }
  void bytes(const void* data, std::size_t size) {
    const auto* first = static_cast<const std::byte*>(data);
    out_.insert(out_.end(), first, first + size);
  }
  template <class T>
  void value(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes(&v, sizeof v);
  }
  void vec(const ImVec2& v) {
    value(v.x);
    value(v.y);
  }

 private:
  std::vector<std::byte>& out_;
};

// Writes `data` field by field (a command's fields, never its padding); false when a command
// calls back.
bool write(const ImDrawData& data, std::vector<std::byte>& out) {
  Writer w(out);
  w.vec(data.DisplayPos);
  w.vec(data.DisplaySize);
  w.vec(data.FramebufferScale);
  w.value(data.CmdListsCount);
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList& list = *data.CmdLists[l];
    w.value(list.VtxBuffer.Size);
    w.value(list.IdxBuffer.Size);
    w.value(list.CmdBuffer.Size);
    w.bytes(list.VtxBuffer.Data,
            static_cast<std::size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert));
    w.bytes(list.IdxBuffer.Data, static_cast<std::size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback != nullptr) return false;
      w.value(cmd.ClipRect.x);
      w.value(cmd.ClipRect.y);
      w.value(cmd.ClipRect.z);
      w.value(cmd.ClipRect.w);
      w.value(reinterpret_cast<std::uintptr_t>(cmd.TextureId));
      w.value(cmd.VtxOffset);
      w.value(cmd.IdxOffset);
      w.value(cmd.ElemCount);
    }
  }
  return true;
}

}  // namespace

bool UiDrawRecord::sameAsLast(const ImDrawData& data) {
  const bool comparable = write(data, now_);
  const bool same = comparable && lastComparable_ && now_ == last_;
  last_.swap(now_);
  lastComparable_ = comparable;
  return same;
}

}  // namespace rodovia::ui
