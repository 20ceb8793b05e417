#include "render/Meshes.h"

#include <cmath>
#include <numbers>

namespace rodovia::render {
namespace {

// Around a cylinder or a sphere. Sixteen, not more: the city's six hundred cylinders (tyres,
// trunks, posts) are most of the frame's vertices, and a software renderer shades them on one
// thread.
constexpr int kRoundSegments = 16;
constexpr int kSphereRings = 16;  // from pole to pole

std::uint16_t next(const MeshData& mesh) {
  return static_cast<std::uint16_t>(mesh.vertices.size());
}

// A square face at `normal` * 0.5 spanning `u` and `v` (u x v = normal, so it winds
// counter-clockwise seen from outside); the picture's top edge is along +v.
void addFace(MeshData& mesh, glm::vec3 normal, glm::vec3 u, glm::vec3 v, float offset) {
  const std::uint16_t first = next(mesh);
  const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  for (const glm::vec2 c : corners)
    mesh.vertices.push_back(
        {normal * offset + u * c.x + v * c.y, normal, {c.x + 0.5f, 0.5f - c.y}});
  for (const int i : {0, 1, 2, 0, 2, 3})
    mesh.indices.push_back(static_cast<std::uint16_t>(first + i));
}

// The quads of a grid of rows x columns vertices laid out row after row from `first`, each row
// above the next one, its columns running counter-clockwise seen from outside.
void addGrid(MeshData& mesh, std::uint16_t first, int rows, int columns) {
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < columns; ++c) {
      const auto at = [&](int row, int column) {
        return static_cast<std::uint16_t>(first + row * columns + column);
      };
      const std::uint16_t upperLeft = at(r, c), upperRight = at(r, c + 1);
      const std::uint16_t lowerLeft = at(r + 1, c), lowerRight = at(r + 1, c + 1);
      for (const std::uint16_t i :
           {lowerLeft, lowerRight, upperRight, lowerLeft, upperRight, upperLeft})
        mesh.indices.push_back(i);
    }
}

// The angle of segment `i` around the Y axis, running from +X towards -Z: with Y up that is
// counter-clockwise seen from outside.
glm::vec2 around(int i) {
  const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRoundSegments;
  return {std::cos(angle), -std::sin(angle)};
}

MeshData box() {
  MeshData mesh;
  addFace(mesh, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 0.5f);
  addFace(mesh, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0.5f);
  addFace(mesh, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, 0.5f);
  addFace(mesh, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}, 0.5f);
  addFace(mesh, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0.5f);
  addFace(mesh, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, 0.5f);
  return mesh;
}

MeshData plane() {
  MeshData mesh;
  addFace(mesh, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, 0.0f);
  return mesh;
}

MeshData cylinder() {
  MeshData mesh;
  const std::uint16_t side = next(mesh);
  for (const float y : {0.5f, -0.5f})
    for (int i = 0; i <= kRoundSegments; ++i) {
      const glm::vec2 d = around(i);
      mesh.vertices.push_back({{0.5f * d.x, y, 0.5f * d.y},
                               {d.x, 0.0f, d.y},
                               {static_cast<float>(i) / kRoundSegments, 0.5f - y}});
    }
  addGrid(mesh, side, 2, kRoundSegments + 1);
  for (const float y : {0.5f, -0.5f}) {
    const std::uint16_t centre = next(mesh);
    const glm::vec3 normal{0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f};
    mesh.vertices.push_back({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}});
    for (int i = 0; i < kRoundSegments; ++i) {
      const glm::vec2 d = around(i);
      mesh.vertices.push_back(
          {{0.5f * d.x, y, 0.5f * d.y}, normal, {0.5f + 0.5f * d.x, 0.5f + 0.5f * d.y}});
    }
    for (int i = 0; i < kRoundSegments; ++i) {
      const auto a = static_cast<std::uint16_t>(centre + 1 + i);
      const auto b = static_cast<std::uint16_t>(centre + 1 + (i + 1) % kRoundSegments);
      // The top cap turns with the segments seen from above, the bottom one against them.
      for (const std::uint16_t k : y > 0.0f ? std::array{centre, a, b} : std::array{centre, b, a})
        mesh.indices.push_back(k);
    }
  }
  return mesh;
}

MeshData sphere() {
  MeshData mesh;
  for (int ring = 0; ring <= kSphereRings; ++ring) {
    const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / kSphereRings;
    for (int i = 0; i <= kRoundSegments; ++i) {
      const glm::vec2 d = around(i);
      const glm::vec3 normal{std::sin(polar) * d.x, std::cos(polar), std::sin(polar) * d.y};
      mesh.vertices.push_back(
          {normal * 0.5f,
           normal,
           {static_cast<float>(i) / kRoundSegments, static_cast<float>(ring) / kSphereRings}});
    }
  }
  addGrid(mesh, 0, kSphereRings + 1, kRoundSegments + 1);
  return mesh;
}

}  // namespace

std::optional<MeshKind> meshNamed(std::string_view name) {
  if (name == "box") return MeshKind::Box;
  if (name == "cylinder") return MeshKind::Cylinder;
  if (name == "plane") return MeshKind::Plane;
  if (name == "sphere") return MeshKind::Sphere;
  return std::nullopt;
}

MeshData buildMesh(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box:
      return box();
    case MeshKind::Cylinder:
      return cylinder();
    case MeshKind::Plane:
      return plane();
    case MeshKind::Sphere:
      return sphere();
  }
  return {};
}

}  // namespace rodovia::render
