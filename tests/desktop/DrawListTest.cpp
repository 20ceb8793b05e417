// The draw list: renderers of one mesh and one material are one batch, so twenty cars in one
// paint are one draw; see-through materials come after the opaque ones; a batch nobody used in
// a frame is gone from it; renderers that cast no shadows are batches of their own.

#include <gtest/gtest.h>

#include "desktop/DrawList.h"
#include "host/Material.h"

namespace rodovia::desktop {
namespace {

Instance at(float x) {
  return makeInstance({x, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {1.0f, 2.0f, 3.0f});
}

TEST(DrawList, RenderersThatShareAMeshAndAMaterialAreOneBatch) {
  Material paint, glass, tyre;
  glass.color.a = 0.6f;
  DrawList list;
  list.clear();
  list.add(MeshKind::Box, &glass, at(0));
  for (int car = 0; car < 20; ++car) {
    list.add(MeshKind::Box, &paint, at(static_cast<float>(car)));
    for (int wheel = 0; wheel < 4; ++wheel) list.add(MeshKind::Cylinder, &tyre, at(0));
  }
  list.add(MeshKind::Box, nullptr, at(0));  // a renderer without a material
  list.finish();
  ASSERT_EQ(list.batches().size(), 4u);
  EXPECT_EQ(list.instanceCount(), 20u + 80u + 2u);
  // Opaque first, in the order they were first met; the glass last.
  EXPECT_EQ(list.batches()[0].material, &paint);
  EXPECT_EQ(list.batches()[0].instances.size(), 20u);
  EXPECT_EQ(list.batches()[0].instances[19].position[0], 19.0f);
  EXPECT_EQ(list.batches()[0].instances[19].scale[2], 3.0f);
  EXPECT_EQ(list.batches()[1].mesh, MeshKind::Cylinder);
  EXPECT_EQ(list.batches()[1].instances.size(), 80u);
  EXPECT_EQ(list.batches()[2].material, nullptr);
  EXPECT_FALSE(list.batches()[2].transparent);
  EXPECT_EQ(list.batches()[3].material, &glass);
  EXPECT_TRUE(list.batches()[3].transparent);
}

TEST(DrawList, TheSameMaterialOnAnotherMeshIsAnotherBatch) {
  Material paint;
  DrawList list;
  list.add(MeshKind::Box, &paint, at(0));
  list.add(MeshKind::Sphere, &paint, at(1));
  list.add(MeshKind::Box, &paint, at(2));
  list.finish();
  ASSERT_EQ(list.batches().size(), 2u);
  EXPECT_EQ(list.batches()[0].instances.size(), 2u);
  EXPECT_EQ(list.batches()[1].mesh, MeshKind::Sphere);
}

TEST(DrawList, ANewFrameStartsEmptyAndKeepsOnlyTheBatchesItUses) {
  Material a, b;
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
  EXPECT_EQ(list.batches()[0].material, &b);
  ASSERT_EQ(list.batches()[0].instances.size(), 2u);
  EXPECT_EQ(list.batches()[0].instances[0].position[0], 5.0f);
  // Painted see-through since the last frame: the batch moves after the opaque ones.
  a.color.a = 0.5f;
  list.clear();
  list.add(MeshKind::Box, &a, at(0));
  list.add(MeshKind::Box, &b, at(0));
  list.finish();
  ASSERT_EQ(list.batches().size(), 2u);
  EXPECT_EQ(list.batches()[0].material, &b);
  EXPECT_TRUE(list.batches()[1].transparent);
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
    EXPECT_EQ(open.material, casting.material);
  }
}

}  // namespace
}  // namespace rodovia::desktop
