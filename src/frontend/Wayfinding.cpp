#include "frontend/Wayfinding.h"

#include <algorithm>

#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/Simulation.h"
#include "frontend/MiniMapProjection.h"
#include "frontend/SignPlacement.h"
#include "host/Physics.h"
#include "host/Sign.h"
#include "ui/UiLayout.h"

namespace rodovia::frontend {

Wayfinding::Wayfinding(const Registry& registry)
    : sign_(registry.find(Sign::typeName)), walker_(registry.find(CharacterMotor::typeName)) {}

const WayShown& Wayfinding::update(Scene& scene, const SceneContents& contents,
                                   const render::View& view, const Simulation* simulation,
                                   std::optional<ui::ScreenRect> mapRect, int widthPx,
                                   int heightPx) {
  shown_.labels.clear();
  shown_.map.places.clear();
  shown_.mapShown = false;

  // One pass in scene order: the walking character (the first active one) and the signs.
  SceneObject walker;
  struct Placed {
    const Sign* sign;
    SceneObject object;
  };
  std::vector<Placed> signs;
  for (std::size_t i = 0; i < scene.componentCount(); ++i) {
    const Scene::Entry& e = scene.entry(i);
    if (e.type == nullptr || (e.type != sign_ && e.type != walker_)) continue;
    if (!e.component->enabled() || !scene.activeInWorldAt(e.slot)) continue;
    if (e.type == sign_)
      signs.push_back({static_cast<const Sign*>(e.component.get()), e.component->object()});
    else if (!walker.isSet())
      walker = e.component->object();
  }
  const SceneObject player = contents.drivenCar.alive() ? contents.drivenCar : walker;
  if (!player.alive()) return shown_;

  struct Spotted {
    ui::SignLabel label;
    float distance;
  };
  std::vector<Spotted> spotted;
  for (const Placed& p : signs) {
    if (!p.sign->problem().empty()) continue;  // the checker reports it
    const glm::vec3 anchor = p.object.position() + glm::vec3(0.0f, p.sign->height, 0.0f);
    if (const auto spot = placeSign(view, widthPx, heightPx, anchor, p.sign->range))
      spotted.push_back({{p.sign->label, spot->at, spot->size, spot->opacity}, spot->distance});
  }
  std::sort(spotted.begin(), spotted.end(),
            [](const Spotted& a, const Spotted& b) { return a.distance > b.distance; });
  for (Spotted& s : spotted) shown_.labels.push_back(std::move(s.label));

  if (!mapRect) return shown_;
  shown_.mapRect = *mapRect;
  shown_.mapShown = true;
  const float radius = std::min(shown_.mapRect.w, shown_.mapRect.h) / 2.0f;
  // Where the player is drawn this frame, so the map moves with the picture.
  DrawnPose at{player.position(), player.worldRotation()};
  if (simulation != nullptr)
    if (const auto drawn = simulation->drawnPose(player)) at = *drawn;
  MapFrame frame;
  frame.centre = {at.position.x, at.position.z};
  frame.up = groundHeading(view.pose.rotation);
  frame.pixelsPerMetre = radius / ui::kMiniMapReachMetres;
  frame.edge = radius - ui::miniMapPinInset(ui::uiScale(widthPx, heightPx));
  shown_.map.arrow = mapDirection(frame, groundHeading(at.rotation));
  for (const Placed& p : signs) {
    if (!p.sign->problem().empty()) continue;
    const MapPoint point = toMap(frame, p.object.position());
    shown_.map.places.push_back({ui::initialOf(p.sign->label), point.offset, point.pinned});
  }
  return shown_;
}

void Wayfinding::draw(ImDrawList& under, std::span<const ui::ScreenRect> uiAreas,
                      const ui::UiFonts& fonts, int widthPx, int heightPx) {
  if (shown_.labels.empty() && !shown_.mapShown) return;
  const float scale = ui::uiScale(widthPx, heightPx);
  obstacles_.assign(uiAreas.begin(), uiAreas.end());
  if (shown_.mapShown) obstacles_.push_back(shown_.mapRect);
  ui::drawSignLabels(under, shown_.labels, obstacles_, fonts, scale);
  if (shown_.mapShown) ui::drawMiniMap(under, shown_.mapRect, shown_.map, fonts, scale);
}

}  // namespace rodovia::frontend
