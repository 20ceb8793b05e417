#include "ui/Wayfinding.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include "ui/UiFonts.h"

namespace rodovia::ui {
namespace {

// Reference-screen sizes, scaled with the window like the game's UI.
constexpr std::array<float, 4> kMapRect{16.0f, 84.0f, 180.0f, 180.0f};
constexpr float kLabelSize = 26.0f;
constexpr float kSmallestLabel = 12.0f;  // window pixels: below this a name cannot be read
constexpr float kPlatePadding = 8.0f;
constexpr float kPointerHeight = 8.0f;
constexpr float kDotRadius = 11.0f;
constexpr float kArrowLength = 13.0f;

ImU32 rgba(float r, float g, float b, float a) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a));
}

ImU32 rgba(const unsigned char (&c)[3], float a) {
  return IM_COL32(c[0], c[1], c[2], static_cast<int>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255)));
}

ImVec2 im(glm::vec2 v) {
  return {v.x, v.y};
}

// A word's text centred on a point.
void centredText(ImDrawList& dl, ImFont* font, float size, glm::vec2 centre, ImU32 ink,
                 const std::string& text) {
  const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
  dl.AddText(font, size,
             ImVec2(std::round(centre.x - extent.x / 2.0f), std::round(centre.y - extent.y / 2.0f)),
             ink, text.c_str());
}

// One UTF-8 letter starting at `text[0]`, and how many bytes it takes.
std::size_t letterLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;  // not a lead byte: taken alone
}

}  // namespace

ScreenRect miniMapRect(int widthPx, int heightPx) {
  return placeRect(Anchor::TopRight, kMapRect, widthPx, heightPx);
}

std::optional<ScreenRect> miniMapPlace(int widthPx, int heightPx,
                                       std::span<const ScreenRect> overlays) {
  const float gap = 8.0f * uiScale(widthPx, heightPx);
  return clearOf(miniMapRect(widthPx, heightPx), overlays, gap, static_cast<float>(heightPx));
}

float miniMapPinInset(float scale) {
  return (kDotRadius + 3.0f) * scale;
}

std::string initialOf(const std::string& label) {
  const std::size_t start = label.find_first_not_of(" \t\n");
  if (start == std::string::npos) return {};
  const auto lead = static_cast<unsigned char>(label[start]);
  const std::size_t length = std::min(letterLength(lead), label.size() - start);
  std::string letter = label.substr(start, length);
  if (length == 1) {
    if (lead >= 'a' && lead <= 'z') letter[0] = static_cast<char>(lead - 'a' + 'A');
  } else if (length == 2 && lead == 0xC3) {
    // U+00E0..U+00FE are the small Latin-1 letters (but for the division sign, U+00F7): their
    // capitals lie 0x20 below, in the same lead byte.
    const auto second = static_cast<unsigned char>(letter[1]);
    if (second >= 0xA0 && second <= 0xBE && second != 0xB7)
      letter[1] = static_cast<char>(second - 0x20);
  }
  return letter;
}

std::optional<ScreenRect> clearOf(ScreenRect plate, std::span<const ScreenRect> obstacles,
                                  float gap, float bottom) {
  // Each move takes the plate below one obstacle for good, so there are at most as many moves
  // as obstacles.
  for (std::size_t moves = 0; moves <= obstacles.size(); ++moves) {
    const auto over = std::find_if(obstacles.begin(), obstacles.end(),
                                   [&](const ScreenRect& o) { return o.overlaps(plate); });
    if (over == obstacles.end()) return plate;
    plate.y = over->y + over->h + gap;
    if (plate.y + plate.h > bottom) return std::nullopt;
  }
  return std::nullopt;
}

void drawSignLabels(ImDrawList& dl, std::span<const SignLabel> labels,
                    std::span<const ScreenRect> obstacles, const UiFonts& fonts, float scale) {
  if (fonts.caption == nullptr) return;
  const float bottom = ImGui::GetIO().DisplaySize.y;
  for (const SignLabel& label : labels) {
    if (label.opacity <= 0.0f || label.text.empty()) continue;
    const float size = std::max(kSmallestLabel, kLabelSize * scale * label.size);
    const float unit = size / kLabelSize;
    const float pad = kPlatePadding * unit;
    const float pointer = kPointerHeight * unit;
    const ImVec2 extent = fonts.caption->CalcTextSizeA(size, FLT_MAX, 0.0f, label.text.c_str());
    const float w = std::round(extent.x + 2.0f * pad);
    const float h = std::round(extent.y + 2.0f * pad);
    const ScreenRect over{std::round(label.at.x - w / 2.0f), std::round(label.at.y - pointer - h),
                          w, h};
    const auto placed = clearOf(over, obstacles, pointer + 2.0f * unit, bottom);
    if (!placed) continue;
    const ImVec2 a(placed->x, placed->y);
    const ImVec2 b(placed->x + w, placed->y + h);
    const ImU32 plate = rgba(kSignPlate, label.opacity);
    const bool hangsOver = placed->y == over.y;
    if (hangsOver) {
      // A pointer from the plate down to the place.
      dl.AddTriangleFilled(ImVec2(label.at.x - pointer, b.y), ImVec2(label.at.x + pointer, b.y),
                           im(label.at), plate);
    } else {
      // Moved below what hides its point: a line up to it, under the UI.
      dl.AddLine(im(label.at), ImVec2(label.at.x, a.y), plate, std::max(1.0f, 2.0f * unit));
      dl.AddTriangleFilled(ImVec2(label.at.x - pointer, a.y), ImVec2(label.at.x + pointer, a.y),
                           ImVec2(label.at.x, a.y - pointer), plate);
    }
    dl.AddRectFilled(a, b, plate, 4.0f * unit);
    dl.AddRect(a, b, rgba(1.0f, 1.0f, 1.0f, 0.85f * label.opacity), 4.0f * unit, 0,
               std::max(1.0f, 1.5f * unit));
    dl.AddText(fonts.caption, size, ImVec2(a.x + pad, a.y + pad),
               rgba(1.0f, 1.0f, 1.0f, label.opacity), label.text.c_str());
  }
}

void drawMiniMap(ImDrawList& dl, const ScreenRect& rect, const MiniMap& map, const UiFonts& fonts,
                 float scale) {
  const glm::vec2 centre{rect.x + rect.w / 2.0f, rect.y + rect.h / 2.0f};
  const float radius = std::min(rect.w, rect.h) / 2.0f;
  dl.AddCircleFilled(im(centre), radius, rgba(0.07f, 0.09f, 0.11f, 0.88f), 64);
  dl.AddCircle(im(centre), radius - 1.0f, rgba(1.0f, 1.0f, 1.0f, 0.75f), 64,
               std::max(1.5f, 2.0f * scale));
  // The reach of a quarter of the map, so distances can be judged.
  dl.AddCircle(im(centre), radius / 2.0f, rgba(1.0f, 1.0f, 1.0f, 0.18f), 48,
               std::max(1.0f, 1.0f * scale));

  ImFont* font = fonts.caption;
  const float dot = kDotRadius * scale;
  for (const MapMark& place : map.places) {
    const glm::vec2 at = centre + place.offset;
    // A place within the map's reach is a solid dot; one beyond it, a smaller, fainter one on
    // the edge, pointing the way.
    const float r = place.pinned ? dot * 0.8f : dot;
    dl.AddCircleFilled(im(at), r, rgba(kSignPlate, place.pinned ? 0.7f : 1.0f), 24);
    dl.AddCircle(im(at), r, rgba(1.0f, 1.0f, 1.0f, place.pinned ? 0.5f : 0.9f), 24,
                 std::max(1.0f, 1.5f * scale));
    if (font != nullptr)
      centredText(dl, font, std::max(9.0f, (place.pinned ? 12.0f : 14.0f) * scale), at,
                  rgba(1.0f, 1.0f, 1.0f, place.pinned ? 0.8f : 1.0f), place.initial);
  }

  // The player: an arrowhead in the middle, pointing the way they face.
  const glm::vec2 d = map.arrow;
  const glm::vec2 side{-d.y, d.x};
  const float length = kArrowLength * scale;
  const glm::vec2 tip = centre + d * length;
  const glm::vec2 left = centre - d * (length * 0.7f) + side * (length * 0.75f);
  const glm::vec2 right = centre - d * (length * 0.7f) - side * (length * 0.75f);
  const glm::vec2 notch = centre - d * (length * 0.3f);
  const ImU32 arrow = rgba(kPlayerArrow, 1.0f);
  dl.AddTriangleFilled(im(tip), im(left), im(notch), arrow);
  dl.AddTriangleFilled(im(tip), im(notch), im(right), arrow);
  const ImVec2 outline[] = {im(tip), im(left), im(notch), im(right)};
  dl.AddPolyline(outline, 4, rgba(0.05f, 0.05f, 0.05f, 0.9f), ImDrawFlags_Closed,
                 std::max(1.0f, 1.5f * scale));
}

}  // namespace rodovia::ui
