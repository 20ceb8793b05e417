// What the checks say about bodies' parameters: one message per problem, naming the field.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics/Validation.h"

namespace rodovia::physics::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Neither value counts as finite, and each slips past a simpler check: infinity is above 0, and
// NaN compares false with everything, so a test written as `x <= 0` would let it through.
const float kNan = std::nanf("");
const float kInf = INFINITY;

// A row starts from default parameters, so it states just what it changes. The problems are
// compared as a whole vector: wording, number and order must match, and an empty list means the
// changed parameters are still accepted.
template <class Params>
struct Case {
  const char* name;
  std::function<void(Params&)> change;
  std::vector<std::string> problems;
};

// The tables below build on this: if a default were refused, its message would turn up in rows
// that change some other field.
TEST(Validation, TheDefaultsHaveNoProblems) {
  EXPECT_THAT(problemsOf(ColliderParams{}), IsEmpty());
  EXPECT_THAT(problemsOf(VehicleParams{}), IsEmpty());
  EXPECT_THAT(problemsOf(CharacterParams{}), IsEmpty());
  // With the shape alone given, the default size and radius have to suit whichever shape is
  // chosen.
  for (const Shape shape : {Shape::box, Shape::sphere, Shape::cylinder, Shape::plane})
    EXPECT_THAT(problemsOf(ColliderParams{shape}), IsEmpty()) << nameOf(shape);
}

// The shape decides which fields are checked: a box its size, a sphere its radius, a cylinder its
// radius and size[1], a plane neither. A bad value in an unused field must pass silently, which
// the rows with empty lists hold to.
TEST(Validation, ColliderProblemsNameTheFieldTheShapeUses) {
  using C = Case<ColliderParams>;
  for (const C& c :
       std::vector<C>{{"flat box",
                       [](auto& p) { p.size.y = 0; },
                       {"size[1] must be a finite number above 0, not 0"}},
                      {"box of no size",
                       [](auto& p) {
                         // Checking goes on after the first bad component, so three messages come
                         // back, in x, y, z order.
                         p.size = {kNan, -2, kInf};
                       },
                       {"size[0] must be a finite number above 0, not nan",
                        "size[1] must be a finite number above 0, not -2",
                        "size[2] must be a finite number above 0, not inf"}},
                      {"a box ignores its radius", [](auto& p) { p.radius = -1; }, {}},
                      {"sphere",
                       [](auto& p) { p.shape = Shape::sphere, p.radius = -0.5f; },
                       {"radius must be a finite number above 0, not -0.5"}},
                      {"a sphere ignores its size",
                       [](auto& p) { p.shape = Shape::sphere, p.size.x = 0; },
                       {}},
                      {"cylinder",
                       [](auto& p) { p.shape = Shape::cylinder, p.radius = 0, p.size.y = -1; },
                       {"radius must be a finite number above 0, not 0",
                        "size[1] must be a finite number above 0, not -1"}},
                      {"a plane has neither",
                       [](auto& p) { p.shape = Shape::plane, p.size = {}, p.radius = 0; },
                       {}}}) {
    // The rows share one expectation, so a failure needs the row's name to be traced.
    SCOPED_TRACE(c.name);
    ColliderParams p;
    c.change(p);
    EXPECT_EQ(problemsOf(p), c.problems);
  }
}

// Limits are tested at the edge where they exclude it: 0 is refused for a mass, and 90 for the
// steering angle. The last row breaks two fields and expects the mass before the wheel radius, so
// reordering the checks breaks it.
TEST(Validation, VehicleProblemsNameTheField) {
  using C = Case<VehicleParams>;
  for (const C& c :
       std::vector<C>{{"mass",
                       [](auto& p) { p.massKg = 0; },
                       {"massKg must be a finite number above 0, not 0"}},
                      {"engine",
                       [](auto& p) { p.engineForceN = kInf; },
                       {"engineForceN must be a finite number above 0, not inf"}},
                      {"brakes",
                       [](auto& p) { p.brakeForceN = -10; },
                       {"brakeForceN must be a finite number above 0, not -10"}},
                      {"steering",
                       [](auto& p) { p.maxSteerDeg = 90; },
                       {"maxSteerDeg must be between 0 and 90, not 90"}},
                      {"wheels",
                       [](auto& p) { p.wheelRadius = kNan; },
                       {"wheelRadius must be a finite number above 0, not nan"}},
                      {"springs",
                       [](auto& p) { p.suspensionRest = 0; },
                       {"suspensionRest must be a finite number above 0, not 0"}},
                      {"chassis",
                       [](auto& p) { p.size.z = -4; },
                       {"size[2] must be a finite number above 0, not -4"}},
                      {"top speed",
                       [](auto& p) { p.topSpeedKmh = 0; },
                       {"topSpeedKmh must be a finite number above 0, not 0"}},
                      {"wheel position",
                       [](auto& p) {
                         // The third entry is WheelRL and its y is position[1]. The negative
                         // coordinates of the other wheels draw no message, as a position has to
                         // be finite but not above 0.
                         p.wheelPositions = {{{1, 0, 1}, {-1, 0, 1}, {1, kNan, -1}, {-1, 0, -1}}};
                       },
                       {"WheelRL position[1] must be a finite number, not nan"}},
                      {"two at once",
                       [](auto& p) { p.massKg = -1, p.wheelRadius = 0; },
                       {"massKg must be a finite number above 0, not -1",
                        "wheelRadius must be a finite number above 0, not 0"}}}) {
    SCOPED_TRACE(c.name);
    VehicleParams p;
    c.change(p);
    EXPECT_EQ(problemsOf(p), c.problems);
  }
}

// Some rows lean on the defaults. The height message gives twice the radius as 0.7, so the default
// radius is 0.35, and a height of exactly 0.7 is refused because it must be more than that.
// Changing the default radius or height can therefore change what these rows should expect.
TEST(Validation, CharacterProblemsNameTheField) {
  using C = Case<CharacterParams>;
  for (const C& c : std::vector<C>{{"speed",
                                    [](auto& p) { p.walkSpeed = kNan; },
                                    {"walkSpeed must be a finite number above 0, not nan"}},
                                   {"radius",
                                    [](auto& p) { p.radius = 0; },
                                    {"radius must be a finite number above 0, not 0"}},
                                   {"too short for its radius",
                                    [](auto& p) { p.height = 0.7f; },
                                    {"height must be more than twice the radius (0.7), not 0.7"}},
                                   {"step",
                                    [](auto& p) { p.stepHeight = -0.1f; },
                                    {"stepHeight must be between 0 and half the height, not -0.1"}},
                                   {"a step taller than half of it",
                                    [](auto& p) { p.stepHeight = 1; },
                                    {"stepHeight must be between 0 and half the height, not 1"}}}) {
    SCOPED_TRACE(c.name);
    CharacterParams p;
    c.change(p);
    EXPECT_EQ(problemsOf(p), c.problems);
  }
}

// A scene's bodies are held to ranges a real one falls in: each field outside its range is named
// with the range; the world's own rule (finite, above 0) is not enough to keep a body in the
// world, so these are refused at check and at load, while the world itself takes them.
TEST(Validation, SceneBodiesKeepEachFieldWithinARangeNamedInTheMessage) {
  EXPECT_THAT(sceneProblemsOf(ColliderParams{}), IsEmpty());
  EXPECT_THAT(sceneProblemsOf(VehicleParams{}), IsEmpty());
  EXPECT_THAT(sceneProblemsOf(CharacterParams{}), IsEmpty());
  struct Each {
    const char* name;
    std::vector<std::string> found;
    std::vector<std::string> expected;
  };
  VehicleParams feather;
  feather.massKg = 1e-30f;
  feather.wheelRadius = 1e9f;
  feather.engineForceN = 3e38f;
  feather.wheelPositions = {{{1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -40}}};
  ColliderParams planet;
  planet.size = {1e30f, 1, 1};
  CharacterParams giant;
  giant.walkSpeed = 1000;
  giant.radius = 0.01f;
  const Each cases[] = {
      {"vehicle",
       sceneProblemsOf(feather),
       {"massKg must be between 10 and 100000, not 1e-30",
        "engineForceN must be between 1 and 100000, not 3e+38",
        "wheelRadius must be between 0.05 and 2, not 1e+09",
        "WheelRR position[2] must be between -30 and 30, not -40"}},
      {"collider", sceneProblemsOf(planet), {"size[0] must be between 0.001 and 10000, not 1e+30"}},
      {"character",
       sceneProblemsOf(giant),
       {"walkSpeed must be between 0.1 and 30, not 1000",
        "radius must be between 0.05 and 3, not 0.01"}},
  };
  for (const Each& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.found, c.expected);
  }
  // The world itself takes them, and puts back what a step throws out.
  EXPECT_THAT(problemsOf(feather), IsEmpty());
  EXPECT_THAT(problemsOf(planet), IsEmpty());
  EXPECT_THAT(problemsOf(giant), IsEmpty());
}

// `shapeNamed` must undo `nameOf` for the four shapes. An unknown name gives an empty optional,
// which equals no shape, so a name that failed to read back would fail here too.
TEST(Validation, ShapesAreNamedAsInSceneFiles) {
  for (const Shape shape : {Shape::box, Shape::sphere, Shape::cylinder, Shape::plane})
    EXPECT_EQ(shapeNamed(nameOf(shape)), shape);
  // Matching is exact, including case, and unknown or empty text gives no shape instead of falling
  // back to a default.
  EXPECT_EQ(shapeNamed("Box"), std::nullopt);
  EXPECT_EQ(shapeNamed("capsule"), std::nullopt);
  EXPECT_EQ(shapeNamed(""), std::nullopt);
  // The round trip above would still pass if a name were changed in both directions at once;
  // spelling two of them out catches that for the box and the plane.
  EXPECT_THAT(std::vector<std::string_view>({nameOf(Shape::box), nameOf(Shape::plane)}),
              ElementsAre("box", "plane"));
}

}  // namespace
}  // namespace rodovia::physics::test
