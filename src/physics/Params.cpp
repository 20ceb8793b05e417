/*
 * Maps shape names to Shape values and back by searching one shared table.
 */
#include "physics/Params.h"

namespace rodovia::physics {

namespace {

struct NamedShape {
  Shape shape;
  std::string_view name;
};
// A Shape without a row here could not be looked up and would be named "?".
constexpr NamedShape kShapes[] = {{Shape::box, "box"},
                                  {Shape::sphere, "sphere"},
                                  {Shape::cylinder, "cylinder"},
                                  {Shape::plane, "plane"}};

}  // namespace

// The match is exact, so "Box" finds nothing.
std::optional<Shape> shapeNamed(std::string_view name) {
  for (const NamedShape& s : kShapes)
    if (s.name == name) return s.shape;
  return std::nullopt;
}

std::string_view nameOf(Shape shape) {
  for (const NamedShape& s : kShapes)
    if (s.shape == shape) return s.name;
  return "?";
}

}  // namespace rodovia::physics
