#pragma once
// What shows a player the way, drawn with Dear ImGui under the game's own UI: the names of the
// places over the world where they stand, and a small round map in the top-right corner, below
// the settings button, with the player's arrow in its middle and the places as dots with their
// initials. The front end works out where each goes (frontend/Wayfinding); this draws them.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "ui/UiLayout.h"

struct ImDrawList;

namespace rodovia::ui {

struct UiFonts;

struct SignLabel {
  std::string text;
  glm::vec2 at{0.0f};    // window pixels: the point the label hangs over
  float size = 1.0f;     // of its full size
  float opacity = 1.0f;  // 0..1
};

struct MapMark {
  std::string initial;     // the place's first letter
  glm::vec2 offset{0.0f};  // pixels from the map's centre, y down
  bool pinned = false;     // beyond the map's reach, on its edge
};

struct MiniMap {
  glm::vec2 arrow{0.0f, -1.0f};  // the player's facing on the map (y down)
  std::vector<MapMark> places;
};

// The map's square in the window: [16, 84, 180, 180] of the reference screen from the top-right,
// under the settings button and clear of the bottom corners' pads and buttons.
ScreenRect miniMapRect(int widthPx, int heightPx);
// Where the map goes this frame: its square, moved down below what an overlay draws over it
// (F3's statistics), or none when no room is left for it.
std::optional<ScreenRect> miniMapPlace(int widthPx, int heightPx,
                                       std::span<const ScreenRect> overlays);
// The ground the map shows, from its centre to its edge.
inline constexpr float kMiniMapReachMetres = 60.0f;
// How far in from the map's rim a pinned dot's centre lies, in window pixels at this UI scale.
float miniMapPinInset(float scale);

// Where a label's plate goes so that the game's UI (`obstacles`) does not hide it: where it is,
// or moved down just below whatever lies over it, `gap` pixels clear; none when that would take
// it below `bottom`.
std::optional<ScreenRect> clearOf(ScreenRect plate, std::span<const ScreenRect> obstacles,
                                  float gap, float bottom);

// The first letter of a label, upper case (Latin-1 letters too): "g" of "garagem" is "G".
std::string initialOf(const std::string& label);

// The colours a player sees, which the window tests look for too.
inline constexpr unsigned char kSignPlate[3] = {14, 92, 112};
inline constexpr unsigned char kPlayerArrow[3] = {250, 204, 21};

// Both draw into `dl`, the layer under the game's UI (UiRenderer::underLayer()), which then lies
// over them; `scale` is the UI's (uiScale).
// Each label on a plate over its point, in the order given (the farthest first, so the nearest
// lies on top). A plate that an element of the game's UI (`obstacles`) would hide hangs below
// it instead, a line joining it to its point; one that cannot is not drawn.
void drawSignLabels(ImDrawList& dl, std::span<const SignLabel> labels,
                    std::span<const ScreenRect> obstacles, const UiFonts& fonts, float scale);
void drawMiniMap(ImDrawList& dl, const ScreenRect& rect, const MiniMap& map, const UiFonts& fonts,
                 float scale);

}  // namespace rodovia::ui
