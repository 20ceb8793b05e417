#pragma once
// The four primitives a Renderer names, as unit meshes that the renderer scales by the
// Renderer's size: a box from -0.5 to 0.5 on each axis, a cylinder of diameter 1 and height 1
// standing on its own Y, a plane of 1 x 1 lying flat and facing up its own Y, and a sphere of
// diameter 1. Each face is mapped to the whole texture. Triangles wind counter-clockwise seen
// from outside. Built once, on the CPU; MeshBuffers puts them on the graphics card.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace rodovia::render {

enum class MeshKind : std::uint8_t { Box, Cylinder, Plane, Sphere };
inline constexpr std::size_t kMeshKinds = 4;

// "box", "cylinder", "plane", "sphere"; nullopt for any other name.
std::optional<MeshKind> meshNamed(std::string_view name);
// Closed meshes are seen only from outside; a plane from both sides.
inline bool closedMesh(MeshKind kind) {
  return kind != MeshKind::Plane;
}

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint16_t> indices;  // three a triangle
};

MeshData buildMesh(MeshKind kind);

}  // namespace rodovia::render
