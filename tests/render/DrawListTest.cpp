// The draw list: renderers of one mesh without a texture are one batch whatever their colours,
// each instance carrying its own, so twenty cars in twenty paints are one draw; a textured
// material is a batch of its own; see-through instances come after the opaque ones; a batch
// nobody used in a frame is gone from it; renderers that cast no shadows are batches of their
// own; ground cover comes after what stands on it, from the top layer down.

#include <memory>

#include <gtest/gtest.h>

#include "host/Material.h"
#include "render/DrawList.h"

namespace rodovia::render {
namespace {

Instance at(float x) {
  return makeInstance({x, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {1.0f, 2.0f, 3.0f});
}

Material painted(float r, float g, float b, float a = 1.0f) {
  Material m;
  m.color = {r, g, b, a};
  return m;
}

TEST(DrawList, RenderersOfOneMeshWithoutATextureAreOneBatchEachInItsOwnColour) {
  std::vector<Material> paints;
  for (int car = 0; car < 20; ++car) paints.push_back(painted(0.05f * car, 0.5f, 1.0f));
  Material glass = painted(0.3f, 0.4f, 0.5f, 0.6f), tyre = painted(0.1f, 0.1f, 0.1f);
  DrawList list;
  list.clear();
  list.add(MeshKind::Box, &glass, at(0));
  for (int car = 0; car < 20; ++car) {
    list.add(MeshKind::Box, &paints[static_cast<std::size_t>(car)], at(static_cast<float>(car)));
    for (int wheel = 0; wheel < 4; ++wheel) list.add(MeshKind::Cylinder, &tyre, at(0));
  }
  list.add(MeshKind::Box, nullptr, at(20));  // a renderer without a material: white
  list.finish();
  ASSERT_EQ(list.batches().size(), 3u);
  EXPECT_EQ(list.instanceCount(), 20u + 80u + 2u);
  // Opaque first, in the order they were first met; the glass last.
  const Batch& bodies = list.batches()[0];
  EXPECT_EQ(bodies.mesh, MeshKind::Box);
  EXPECT_FALSE(bodies.transparent);
  ASSERT_EQ(bodies.instances.size(), 21u);
  EXPECT_EQ(bodies.instances[19].position[0], 19.0f);
  EXPECT_EQ(bodies.instances[19].scale[2], 3.0f);
  EXPECT_FLOAT_EQ(bodies.instances[19].color[0], 0.95f);
  EXPECT_FLOAT_EQ(bodies.instances[3].color[0], 0.15f);
  EXPECT_EQ(bodies.instances[20].color[0], 1.0f);
  EXPECT_EQ(bodies.instances[20].color[3], 1.0f);
  EXPECT_EQ(list.batches()[1].mesh, MeshKind::Cylinder);
  EXPECT_EQ(list.batches()[1].instances.size(), 80u);
  EXPECT_FLOAT_EQ(list.batches()[1].instances[0].color[0], 0.1f);
  const Batch& windows = list.batches()[2];
  EXPECT_TRUE(windows.transparent);
  ASSERT_EQ(windows.instances.size(), 1u);
  EXPECT_FLOAT_EQ(windows.instances[0].color[3], 0.6f);
}

TEST(DrawList, AMaterialWithATextureIsABatchOfItsOwnAndAnotherMeshIsAnotherBatch) {
  Material paint = painted(1.0f, 0.0f, 0.0f), skinned, alsoSkinned;
  skinned.mainTexture = std::make_shared<Texture>(4, 4, TextureFormat::RGBA8, false);
  alsoSkinned.mainTexture = skinned.mainTexture;  // the same picture: the same batch
  DrawList list;
  list.add(MeshKind::Box, &paint, at(0));
  list.add(MeshKind::Box, &skinned, at(1));
  list.add(MeshKind::Sphere, &paint, at(2));
  list.add(MeshKind::Box, &alsoSkinned, at(3));
  list.add(MeshKind::Box, &paint, at(4));
  list.finish();
  ASSERT_EQ(list.batches().size(), 3u);
  EXPECT_EQ(list.batches()[0].texture, nullptr);
  EXPECT_EQ(list.batches()[0].instances.size(), 2u);
  EXPECT_EQ(list.batches()[1].texture, skinned.mainTexture.get());
  ASSERT_NE(list.batches()[1].textured, nullptr);
  EXPECT_EQ(list.batches()[1].textured->mainTexture, skinned.mainTexture);
  ASSERT_EQ(list.batches()[1].instances.size(), 2u);
  EXPECT_EQ(list.batches()[1].instances[1].position[0], 3.0f);
  EXPECT_EQ(list.batches()[2].mesh, MeshKind::Sphere);
}

TEST(DrawList, ANewFrameStartsEmptyAndKeepsOnlyTheBatchesItUses) {
  Material a = painted(1.0f, 1.0f, 1.0f), b = painted(0.5f, 0.5f, 0.5f);
  a.mainTexture = std::make_shared<Texture>(4, 4, TextureFormat::RGBA8, false);
  DrawList list;
  list.add(MeshKind::Box, &a, at(0));
  list.add(MeshKind::Box, &b, at(0));
  list.finish();
  ASSERT_EQ(list.batches().size(), 2u);
  list.clear();
  list.add(MeshKind::Box, &b, at(5));
  list.add(MeshKind::Box, &b, at(6));
  list.finish();
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_EQ(list.batches()[0].texture, nullptr);
  ASSERT_EQ(list.batches()[0].instances.size(), 2u);
  EXPECT_EQ(list.batches()[0].instances[0].position[0], 5.0f);
  // Painted see-through since the last frame: its instance moves after the opaque ones.
  b.color.a = 0.5f;
  list.clear();
  list.add(MeshKind::Box, &b, at(0));
  list.add(MeshKind::Box, &a, at(1));
  list.finish();
  ASSERT_EQ(list.batches().size(), 2u);
  EXPECT_EQ(list.batches()[0].texture, a.mainTexture.get());
  EXPECT_TRUE(list.batches()[1].transparent);
  EXPECT_FLOAT_EQ(list.batches()[1].instances[0].color[3], 0.5f);
  // And opaque again: back with the others of its kind.
  b.color.a = 1.0f;
  list.clear();
  list.add(MeshKind::Box, &b, at(0));
  list.add(MeshKind::Box, nullptr, at(1));
  list.finish();
  ASSERT_EQ(list.batches().size(), 1u);
  EXPECT_FALSE(list.batches()[0].transparent);
  EXPECT_EQ(list.batches()[0].instances.size(), 2u);
}

TEST(DrawList, RenderersThatCastNoShadowsAreABatchOfTheirOwnInEveryFrame) {
  Material roof;
  DrawList list;
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame == 0 ? "first frame" : "next frame");
    list.clear();
    list.add(MeshKind::Box, &roof, at(0), false);
    list.add(MeshKind::Box, &roof, at(1));
    list.add(MeshKind::Box, &roof, at(2), false);
    list.finish();
    ASSERT_EQ(list.batches().size(), 2u);
    const Batch& open = list.batches()[0];
    const Batch& casting = list.batches()[1];
    EXPECT_FALSE(open.castsShadows);
    ASSERT_EQ(open.instances.size(), 2u);
    EXPECT_EQ(open.instances[1].position[0], 2.0f);
    EXPECT_TRUE(casting.castsShadows);
    ASSERT_EQ(casting.instances.size(), 1u);
    EXPECT_EQ(casting.instances[0].position[0], 1.0f);
  }
}

// Ground cover (flat, at most 5 cm thick however it is turned, on the ground) comes after what
// stands on it, the upper layers first, within a batch and from batch to batch, and casts no
// shadow; the rest keep the order they were met in.
TEST(DrawList, GroundCoverIsDrawnAfterWhatStandsOnItFromTheTopLayerDown) {
  const glm::quat level(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::quat upright = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
  const auto turned = [](float x, float y, float thickness, glm::quat turn) {
    return makeInstance({x, y, 0.0f}, turn, {8.0f, thickness, 8.0f});
  };
  const auto lying = [&](float x, float y, float thickness) {
    return turned(x, y, thickness, level);
  };
  struct Case {
    const char* what;
    MeshKind mesh;
    Instance instance;
    bool flat;
    float top;
    bool groundCover;
  };
  const Case cases[] = {
      {"a road of 2 cm", MeshKind::Box, lying(0, 0.01f, 0.02f), true, 0.02f, true},
      {"a kerb of 15 cm", MeshKind::Box, lying(0, 0.075f, 0.15f), false, 0.15f, false},
      {"a plane lying flat", MeshKind::Plane, lying(0, 0.0f, 1.0f), true, 0.0f, true},
      {"a plane stood upright", MeshKind::Plane, turned(0, 4.0f, 1.0f, upright), false, 8.0f,
       false},
      {"a thin board stood upright", MeshKind::Box, turned(0, 4.0f, 0.02f, upright), false, 8.0f,
       false},
      {"a round paving of 2 cm", MeshKind::Cylinder, lying(0, 0.05f, 0.02f), true, 0.06f, true},
      {"a thin roof up high", MeshKind::Box, lying(0, 5.0f, 0.02f), true, 5.01f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Lie lie = lieOf(c.mesh, c.instance);
    EXPECT_EQ(lie.flat, c.flat);
    EXPECT_NEAR(lie.top, c.top, 1e-4f);
    EXPECT_EQ(lie.groundCover(), c.groundCover);
  }

  Material grass = painted(0.3f, 0.5f, 0.3f), asphalt = painted(0.2f, 0.2f, 0.2f),
           line = painted(1.0f, 1.0f, 1.0f), wall = painted(0.8f, 0.7f, 0.6f),
           glass = painted(0.5f, 0.6f, 0.7f, 0.5f);
  DrawList list;
  list.add(MeshKind::Plane, &grass, lying(0, 0.0f, 1.0f));         // the ground, met first
  list.add(MeshKind::Box, &asphalt, lying(1, 0.01f, 0.02f));       // layer 0
  list.add(MeshKind::Box, &wall, lying(2, 2.0f, 4.0f));            // a building
  list.add(MeshKind::Box, &line, lying(3, 0.05f, 0.02f));          // layer 2
  list.add(MeshKind::Box, &glass, lying(4, 0.01f, 0.02f));         // see-through, flat
  list.add(MeshKind::Cylinder, &asphalt, lying(5, 0.03f, 0.02f));  // layer 1, round
  list.add(MeshKind::Box, &asphalt, lying(6, 0.03f, 0.02f));       // layer 1
  list.add(MeshKind::Cylinder, &wall, lying(7, 1.0f, 2.0f));       // a post
  list.finish();
  std::vector<std::vector<float>> order;  // each batch's instances, by x
  for (const Batch& b : list.batches()) {
    order.emplace_back();
    for (const Instance& i : b.instances) order.back().push_back(i.position[0]);
  }
  EXPECT_EQ(order, (std::vector<std::vector<float>>{{2}, {7}, {5}, {3, 6, 1}, {0}, {4}}));
  ASSERT_EQ(list.batches().size(), 6u);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_FALSE(list.batches()[k].groundCover);
    EXPECT_TRUE(list.batches()[k].castsShadows);
  }
  for (std::size_t k = 2; k < 5; ++k) {
    EXPECT_TRUE(list.batches()[k].groundCover);
    EXPECT_FALSE(list.batches()[k].castsShadows) << "nothing lies under the ground";
  }
  EXPECT_EQ(list.batches()[2].mesh, MeshKind::Cylinder);
  EXPECT_TRUE(list.batches()[5].transparent);
  EXPECT_FALSE(list.batches()[5].groundCover) << "glass is never ground cover: it blends";
}

}  // namespace
}  // namespace rodovia::render
