#pragma once
// What the window sees through, and what lights it. Both are data for the front end that draws
// the world; the game only switches their objects on and off.
//
// A `Camera` looks along its object's forward (local +Z) with its object's up (local +Y); the
// window shows the first active, enabled camera in scene order, except while a car is driven,
// when it follows the car from behind. A `Light` is the sun: it shines along its object's
// forward; the first active, enabled light in scene order lights the world, and casts shadows
// when `shadows` is set and the graphics quality gives a shadow resolution.

#include <string>

#include <glm/vec4.hpp>

#include "host/Component.h"
#include "host/Describe.h"
#include "host/FloatText.h"

namespace rodovia {

class Camera : public Component {
 public:
  static constexpr const char* typeName = "Camera";
  static void describe(Describer<Camera>& d) {
    d.field("fov", &Camera::fov);
    d.field("near", &Camera::near);
    d.field("far", &Camera::far);
    d.check([](const Camera& c) { return c.problem(); });
  }

  float fov = 60.0f;  // vertical field of view, in degrees
  float near = 0.1f;  // metres
  float far = 1000.0f;

  // What keeps the view from being drawn (a field of view outside (0, 180) degrees, near not
  // above zero or far not beyond near), or an empty text.
  std::string problem() const {
    if (!(fov > 0.0f && fov < 180.0f))
      return "fov must lie between 0 and 180 degrees, found " + floatText(fov);
    if (!(near > 0.0f)) return "near must be above 0, found " + floatText(near);
    if (!(far > near))
      return "far must be beyond near (" + floatText(near) + "), found " + floatText(far);
    return {};
  }
};

class Light : public Component {
 public:
  static constexpr const char* typeName = "Light";
  static void describe(Describer<Light>& d) {
    d.field("shadows", &Light::shadows);
    d.field("color", &Light::color);
    d.field("intensity", &Light::intensity);
  }

  bool shadows = true;
  glm::vec4 color{1.0f, 0.96f, 0.9f, 1.0f};  // a warm daylight
  float intensity = 1.0f;
};

}  // namespace rodovia
