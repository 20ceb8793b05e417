#pragma once
// What shows a player the way in the window, worked out each frame from the scene: the label of
// every enabled `Sign` on an active object, placed over its place through the view (see
// SignPlacement), and the small map in the top-right corner (see MiniMapProjection), centred on
// the player, turned with the view, the places on it.
//
// Both show only while the player is in the world: a car is driven, or the walking character is
// active. The game switches the character off for its full-screen menus (the main menu, the
// dealership's showroom), so neither shows over those. The map also steps aside while a button
// or field of the game's UI lies over its corner (the settings menu opens there), since it is
// drawn under the game's UI.

#include <optional>
#include <span>
#include <vector>

#include "frontend/SceneScan.h"
#include "render/WorldRenderer.h"
#include "ui/Wayfinding.h"

struct ImDrawList;

namespace rodovia {
class Registry;
class Scene;
class Simulation;
struct TypeDescription;
}  // namespace rodovia

namespace rodovia::ui {
struct UiFonts;
}

namespace rodovia::frontend {

// What the frame shows of the way: the labels (farthest first) and the map, if it shows.
struct WayShown {
  std::vector<ui::SignLabel> labels;
  bool mapShown = false;
  ui::MiniMap map;
  ui::ScreenRect mapRect;
};

class Wayfinding {
 public:
  explicit Wayfinding(const Registry& registry);

  // This frame's signs and map for a window of this size, seen through `view`, the player where
  // `simulation` draws them (none: where the scene holds them); the map in `mapRect`, or not at
  // all without one (it steps aside).
  const WayShown& update(Scene& scene, const SceneContents& contents, const render::View& view,
                         const Simulation* simulation, std::optional<ui::ScreenRect> mapRect,
                         int widthPx, int heightPx);
  // Draws what update() found into `under`, the layer the game's UI is laid over, the labels
  // clear of the map and of `uiAreas` (where the game's UI was last drawn).
  void draw(ImDrawList& under, std::span<const ui::ScreenRect> uiAreas, const ui::UiFonts& fonts,
            int widthPx, int heightPx);

 private:
  const TypeDescription* sign_;
  const TypeDescription* walker_;
  WayShown shown_;
  std::vector<ui::ScreenRect> obstacles_;  // the labels' way: the UI's areas and the map
};

}  // namespace rodovia::frontend
