// The scene components and the physics layer start from one set of numbers: a component left at
// its defaults is the layer's default body.

#include <gtest/gtest.h>

#include "host/Physics.h"
#include "host/VehicleController.h"
#include "physics/Params.h"

namespace rodovia::physics::test {
namespace {

TEST(ComponentDefaults, CarCharacterAndColliderAreTheLayersDefaults) {
  const VehicleController car;
  const VehicleParams vehicle;
  EXPECT_EQ(car.massKg, vehicle.massKg);
  EXPECT_EQ(car.engineForceN, vehicle.engineForceN);
  EXPECT_EQ(car.brakeForceN, vehicle.brakeForceN);
  EXPECT_EQ(car.maxSteerDeg, vehicle.maxSteerDeg);
  EXPECT_EQ(car.wheelRadius, vehicle.wheelRadius);
  EXPECT_EQ(car.suspensionRest, vehicle.suspensionRest);
  EXPECT_EQ(car.size, glm::vec3(0.0f)) << "left at zero, the chassis takes the Renderer's size";

  const CharacterMotor motor;
  const CharacterParams character;
  EXPECT_EQ(motor.walkSpeed, character.walkSpeed);
  EXPECT_EQ(motor.radius, character.radius);
  EXPECT_EQ(motor.height, character.height);

  const Collider collider;
  const ColliderParams solid;
  EXPECT_EQ(shapeNamed(collider.shape), solid.shape);
  EXPECT_EQ(collider.size, solid.size);
  EXPECT_EQ(collider.radius, solid.radius);
}

}  // namespace
}  // namespace rodovia::physics::test
