#pragma once
// Where UI elements go in the window, without drawing anything: a rect of the 1280 x 720
// reference screen measured from its anchor becomes window pixels; elements without a rect are
// stacked in a column; a pointer finds the topmost element that takes clicks.
//
// The reference rect scales by one factor, the smaller of width / 1280 and height / 720, so an
// element keeps its shape and the whole reference screen fits the window. Along each axis the
// anchor picks an edge or the middle: at the left (top) edge x (y) is the distance from that edge
// to the element's left (top) side; at the right (bottom) edge, the distance from that edge to
// its right (bottom) side, so positive values always point inwards; in the middle, the offset of
// the element's centre from the window's centre, positive to the right (down).

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace rodovia::ui {

inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The anchor a scene names ("top-left", ..., "bottom-right"); none for any other text.
std::optional<Anchor> anchorNamed(std::string_view name);

struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
  // Right and bottom edges are outside: two rects that touch do not share a pixel.
  bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  bool overlaps(const ScreenRect& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
};

// Reference pixels to window pixels.
float uiScale(int widthPx, int heightPx);

// `rect` [x, y, w, h] of the reference screen, from `anchor`, in a window of this size.
ScreenRect placeRect(Anchor anchor, const std::array<float, 4>& rect, int widthPx, int heightPx);

// The column of elements without a rect, in scene order, each as tall as given (reference
// pixels): from the top-left corner down, a fixed width, a small gap between them, and a new
// column to the right when one is full.
std::vector<ScreenRect> stackColumn(std::span<const float> heights, int widthPx, int heightPx);

inline constexpr float kColumnMargin = 16.0f;
inline constexpr float kColumnGap = 8.0f;
inline constexpr float kColumnWidth = 320.0f;

// An element as the pointer meets it: where it was drawn, and whether it stops the pointer
// (buttons, input fields and images do, so a panel covers what lies under it; texts let it
// through, so a caption over a button leaves the button clickable).
struct HitBox {
  ScreenRect rect;
  bool stopsPointer = false;
};

// The element under the pointer that stops it and was drawn last (the topmost), by its index in
// `boxes` (which are in drawing order); none when the pointer meets no such element.
std::optional<std::size_t> topmostAt(std::span<const HitBox> boxes, float px, float py);

// Whole window pixels for the part of a rect inside a window of this size, as --ui-rects reports
// it: the edges rounded, so neighbours that touch still touch, and cut to the window's edges, so
// an element laid out far outside (a scene may place one at 3e9) is reported where a pointer can
// reach it, with no width or height when nothing of it is on screen.
std::array<int, 4> wholePixels(const ScreenRect& r, int widthPx, int heightPx);

}  // namespace rodovia::ui
