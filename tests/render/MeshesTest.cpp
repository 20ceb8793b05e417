// The four unit meshes: inside the unit cube and reaching its faces, normals of unit length
// that agree with the winding, and closed meshes wound counter-clockwise seen from outside,
// which their signed volumes show.

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "render/Meshes.h"

namespace rodovia::render {
namespace {

TEST(Meshes, NamesAreTheRendererMeshes) {
  EXPECT_EQ(meshNamed("box"), MeshKind::Box);
  EXPECT_EQ(meshNamed("cylinder"), MeshKind::Cylinder);
  EXPECT_EQ(meshNamed("plane"), MeshKind::Plane);
  EXPECT_EQ(meshNamed("sphere"), MeshKind::Sphere);
  EXPECT_EQ(meshNamed("cube"), std::nullopt);
  EXPECT_EQ(meshNamed(""), std::nullopt);
}

TEST(Meshes, EachFillsTheUnitCubeWithNormalsThatAgreeWithItsWinding) {
  struct Case {
    MeshKind kind;
    const char* name;
    glm::vec3 extent;  // the largest coordinate on each axis
    double volume;     // enclosed, for closed meshes
    double tolerance;  // of the volume: round meshes are polygons
  };
  const double pi = std::numbers::pi;
  const Case cases[] = {
      {MeshKind::Box, "box", {0.5f, 0.5f, 0.5f}, 1.0, 1e-6},
      // Sixteen sides around: a circle's polygon holds 2.6 % less, a sphere's about 3.7 %.
      {MeshKind::Cylinder, "cylinder", {0.5f, 0.5f, 0.5f}, pi / 4, 0.03},
      {MeshKind::Sphere, "sphere", {0.5f, 0.5f, 0.5f}, pi / 6, 0.04},
      {MeshKind::Plane, "plane", {0.5f, 0.0f, 0.5f}, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshData mesh = buildMesh(c.kind);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    glm::vec3 high(-1.0f), low(1.0f);
    for (const Vertex& v : mesh.vertices) {
      high = glm::max(high, v.position);
      low = glm::min(low, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
      EXPECT_GE(v.uv.x, 0.0f);
      EXPECT_LE(v.uv.x, 1.0f);
      EXPECT_GE(v.uv.y, 0.0f);
      EXPECT_LE(v.uv.y, 1.0f);
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(high[axis], c.extent[axis], 1e-5f) << "axis " << axis;
      EXPECT_NEAR(low[axis], -c.extent[axis], 1e-5f) << "axis " << axis;
    }
    double volume = 0.0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
      const Vertex& a = mesh.vertices[mesh.indices[i]];
      const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
      const Vertex& d = mesh.vertices[mesh.indices[i + 2]];
      const glm::vec3 facing = glm::cross(b.position - a.position, d.position - a.position);
      volume += glm::dot(a.position, glm::cross(b.position, d.position)) / 6.0;
      if (glm::length(facing) < 1e-6f) continue;  // the poles of the sphere
      EXPECT_GT(glm::dot(facing, a.normal + b.normal + d.normal), 0.0f)
          << "triangle " << i / 3 << " winds against its normals";
    }
    EXPECT_EQ(closedMesh(c.kind), c.kind != MeshKind::Plane);
    EXPECT_NEAR(volume, c.volume, c.volume * c.tolerance);
  }
}

}  // namespace
}  // namespace rodovia::render
