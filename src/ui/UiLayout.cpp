#include "ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rodovia::ui {
namespace {

constexpr std::pair<std::string_view, Anchor> kAnchors[] = {
    {"top-left", Anchor::TopLeft},
    {"top", Anchor::Top},
    {"top-right", Anchor::TopRight},
    {"left", Anchor::Left},
    {"center", Anchor::Center},
    {"right", Anchor::Right},
    {"bottom-left", Anchor::BottomLeft},
    {"bottom", Anchor::Bottom},
    {"bottom-right", Anchor::BottomRight},
};

enum class Side { Start, Middle, End };

Side horizontal(Anchor a) {
  switch (a) {
    case Anchor::TopLeft:
    case Anchor::Left:
    case Anchor::BottomLeft:
      return Side::Start;
    case Anchor::Top:
    case Anchor::Center:
    case Anchor::Bottom:
      return Side::Middle;
    case Anchor::TopRight:
    case Anchor::Right:
    case Anchor::BottomRight:
      return Side::End;
  }
  return Side::Start;
}

Side vertical(Anchor a) {
  switch (a) {
    case Anchor::TopLeft:
    case Anchor::Top:
    case Anchor::TopRight:
      return Side::Start;
    case Anchor::Left:
    case Anchor::Center:
    case Anchor::Right:
      return Side::Middle;
    case Anchor::BottomLeft:
    case Anchor::Bottom:
    case Anchor::BottomRight:
      return Side::End;
  }
  return Side::Start;
}

// Where an element of `size` starts along one axis of `window` pixels, `offset` from its side.
float start(Side side, float offset, float size, float window) {
  switch (side) {
    case Side::Start:
      return offset;
    case Side::Middle:
      return window / 2.0f + offset - size / 2.0f;
    case Side::End:
      return window - offset - size;
  }
  return offset;
}

}  // namespace

std::optional<Anchor> anchorNamed(std::string_view name) {
  for (const auto& [text, anchor] : kAnchors)
    if (text == name) return anchor;
  return std::nullopt;
}

float uiScale(int widthPx, int heightPx) {
  return std::min(static_cast<float>(widthPx) / kReferenceWidth,
                  static_cast<float>(heightPx) / kReferenceHeight);
}

ScreenRect placeRect(Anchor anchor, const std::array<float, 4>& rect, int widthPx, int heightPx) {
  const float s = uiScale(widthPx, heightPx);
  const float w = rect[2] * s;
  const float h = rect[3] * s;
  return {start(horizontal(anchor), rect[0] * s, w, static_cast<float>(widthPx)),
          start(vertical(anchor), rect[1] * s, h, static_cast<float>(heightPx)), w, h};
}

std::vector<ScreenRect> stackColumn(std::span<const float> heights, int widthPx, int heightPx) {
  const float s = uiScale(widthPx, heightPx);
  const float bottom = static_cast<float>(heightPx) - kColumnMargin * s;
  std::vector<ScreenRect> out;
  out.reserve(heights.size());
  float x = kColumnMargin * s;
  float y = kColumnMargin * s;
  for (const float height : heights) {
    const float h = height * s;
    // A full column moves on to the next; an element taller than a column stands alone in one.
    if (y + h > bottom && y > kColumnMargin * s) {
      x += (kColumnWidth + kColumnGap) * s;
      y = kColumnMargin * s;
    }
    out.push_back({x, y, kColumnWidth * s, h});
    y += h + kColumnGap * s;
  }
  return out;
}

std::optional<std::size_t> topmostAt(std::span<const HitBox> boxes, float px, float py) {
  for (std::size_t i = boxes.size(); i-- > 0;)
    if (boxes[i].stopsPointer && boxes[i].rect.contains(px, py)) return i;
  return std::nullopt;
}

namespace {

// An edge at `at` rounded to a whole pixel of [0, size]; computed in double, so that no edge of
// a float rect overflows on its way, and NaN stays at 0.
int edgeWithin(double at, int size) {
  const double rounded = std::round(at);
  if (!(rounded > 0.0)) return 0;
  return rounded < static_cast<double>(size) ? static_cast<int>(rounded) : size;
}

}  // namespace

std::array<int, 4> wholePixels(const ScreenRect& r, int widthPx, int heightPx) {
  const int width = std::max(widthPx, 0);
  const int height = std::max(heightPx, 0);
  const int left = edgeWithin(r.x, width);
  const int top = edgeWithin(r.y, height);
  const int right = std::max(left, edgeWithin(static_cast<double>(r.x) + r.w, width));
  const int bottom = std::max(top, edgeWithin(static_cast<double>(r.y) + r.h, height));
  return {left, top, right - left, bottom - top};
}

}  // namespace rodovia::ui
