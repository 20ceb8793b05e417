#include "frontend/SceneScan.h"

#include "engine/Registry.h"
#include "engine/Scene.h"
#include "host/Camera.h"
#include "host/Physics.h"
#include "host/Renderer.h"
#include "host/VehicleController.h"

namespace rodovia::frontend {

glm::quat WorldRotations::of(SceneObject object) {
  const std::uint32_t slot = object.id().index;
  if (slot >= seen_.size()) {
    seen_.resize(slot + 1, 0);
    rotation_.resize(slot + 1);
  }
  if (seen_[slot] == scan_) return rotation_[slot];
  glm::quat rotation = object.localRotation();
  if (const SceneObject parent = object.parent(); parent.alive()) rotation = of(parent) * rotation;
  seen_[slot] = scan_;
  rotation_[slot] = rotation;
  return rotation;
}

SceneScan::SceneScan(const Registry& registry)
    : renderer_(registry.find(Renderer::typeName)),
      camera_(registry.find(Camera::typeName)),
      light_(registry.find(Light::typeName)),
      vehicle_(registry.find(VehicleController::typeName)),
      character_(registry.find(CharacterMotor::typeName)) {}

void SceneScan::scan(Scene& scene, SceneContents& out, const Simulation* simulation) {
  rotations_.newScan();
  drawn_.newScan(simulation);
  // The bodies first, parked cars too, so that what they carry is drawn with them whatever its
  // place in scene order.
  if (simulation != nullptr)
    for (std::size_t i = 0; i < scene.componentCount(); ++i) {
      const Scene::Entry& e = scene.entry(i);
      if (e.type != nullptr && (e.type == vehicle_ || e.type == character_) &&
          scene.activeInWorldAt(e.slot))
        drawn_.offerBody(e.component->object(), rotations_);
    }
  out.draws.clear();
  out.camera = nullptr;
  out.cameraObject = {};
  out.light = nullptr;
  out.lightObject = {};
  out.hasLights = false;
  out.drivenCar = {};
  for (std::size_t i = 0; i < scene.componentCount(); ++i) {
    const Scene::Entry& e = scene.entry(i);
    // A scene made with another registry may hold none of these kinds: nothing matches then.
    if (e.type == nullptr) continue;
    if (e.type == light_) out.hasLights = true;
    if (!e.component->enabled() || !scene.activeInWorldAt(e.slot)) continue;
    const SceneObject object = e.component->object();
    if (e.type == renderer_) {
      const auto& r = static_cast<const Renderer&>(*e.component);
      const auto mesh = render::meshNamed(r.mesh);
      if (!mesh) continue;  // the checker reports it; the loader keeps the other fields
      const Material* material = r.material.isSet() ? &r.material.get() : nullptr;
      const WorldPose pose = drawn_.of(object, rotations_);
      out.draws.add(*mesh, material, render::makeInstance(pose.position, pose.rotation, r.size),
                    r.castsShadows);
    } else if (e.type == camera_ && out.camera == nullptr) {
      out.camera = static_cast<const Camera*>(e.component.get());
      out.cameraObject = object;
    } else if (e.type == light_ && out.light == nullptr) {
      out.light = static_cast<const Light*>(e.component.get());
      out.lightObject = object;
    } else if (e.type == vehicle_ && !out.drivenCar.isSet()) {
      out.drivenCar = object;  // enabled on an active object: controlled
    }
  }
  out.draws.finish();
}

}  // namespace rodovia::frontend
