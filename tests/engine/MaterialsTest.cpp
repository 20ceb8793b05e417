// Scene materials: declared by name, shared by every renderer and field that names them, a
// renderer's own copy, pictures read from the asset folder, and the textures a run counts.

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/SceneLoader.h"
#include "host/Renderer.h"
#include "support/Gauge.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Red is named four times here, by both renderers, by paint and by the first coat, so a copy made
// for any one of them would show. Plain sets nothing, which leaves its defaults to be read.
constexpr const char* kGarage = R"({"materials": {"Red": {"color": [1, 0, 0, 1]}, "Plain": {}},
  "objects": [
    {"name": "A", "components": [{"type": "Renderer", "fields": {"material": "Red"}}]},
    {"name": "B", "components": [{"type": "Renderer", "fields": {"mesh": "sphere",
        "size": [2, 2, 2], "material": "Red"}}]},
    {"name": "G", "components": [{"type": "Gauge", "fields": {"paint": "Red",
        "coats": ["Red", "Plain", null]}}]}]})";

TEST(Materials, AreDeclaredByNameAndSharedByEveryRendererAndFieldThatNamesThem) {
  TestWorld world;
  EXPECT_THAT(world.load(kGarage), IsEmpty());
  const std::shared_ptr<Material> red = world.scene().material("Red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(red->mainTexture, nullptr);
  // One argument fills all four components, so the default is opaque as well as white.
  EXPECT_EQ(world.scene().material("Plain")->color, glm::vec4(1)) << "white unless set";
  EXPECT_EQ(world.scene().material("Blue"), nullptr);

  auto& gauge = world.component<Gauge>("G");
  // peek() gives the shared pointer itself, so this compares addresses: a copy with the same name
  // and colour would fail.
  EXPECT_EQ(world.component<Renderer>("A").material.peek(), red);
  EXPECT_EQ(world.component<Renderer>("B").material.peek(), red);
  EXPECT_EQ(world.component<Renderer>("B").mesh, "sphere");
  EXPECT_EQ(gauge.paint.peek(), red);
  // The null entry keeps its place and counts towards the size. The check is fatal because the
  // lines below index up to 2.
  ASSERT_EQ(gauge.coats.size(), 3u);
  EXPECT_EQ(gauge.coats[0].peek(), red);
  EXPECT_EQ(gauge.coats[1].peek(), world.scene().material("Plain"));
  EXPECT_THROW(gauge.coats[2].get(), MissingReference);
}

TEST(Materials, ANameThatIsNotDeclaredIsALinkProblemAndLeavesTheReferenceEmpty) {
  TestWorld world;
  // Unlike a fault of reading, a link problem does not stop the load: G and its Gauge exist
  // afterwards, and the reference is used below.
  const auto problems = world.load(R"({"materials": {"Red": {}}, "objects": [
    {"name": "G", "components": [{"type": "Gauge", "fields": {"paint": "Blue"}}]}]})");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].pointer, "/objects/0/components/0/fields/paint");
  EXPECT_THAT(problems[0].message, HasSubstr(R"("Blue" names no material of this scene)"));
  EXPECT_THAT(problems[0].message, HasSubstr("it declares Red"));
  try {
    // The throw comes from following the empty reference, before any colour is written, and the
    // message carries the name of the field.
    world.component<Gauge>("G").paint->color = glm::vec4(0);
    ADD_FAILURE() << "an empty material reference must throw";
  } catch (const MissingReference& e) {
    EXPECT_STREQ(e.what(), "paint is not set");
  }
}

TEST(Renderer, ItsOwnCopyChangesThatObjectAloneFromThenOn) {
  TestWorld world;
  world.load(kGarage);
  const std::shared_ptr<Material> red = world.scene().material("Red");
  auto& a = world.component<Renderer>("A");
  // The first call makes the copy and points this renderer at it; later calls find it there. The
  // copy keeps the name Red, so the name alone does not tell the two apart.
  Material& own = a.ownMaterial();
  EXPECT_EQ(&a.ownMaterial(), &own) << "the same copy every time";
  EXPECT_EQ(own.name, "Red");
  own.color = glm::vec4(0, 1, 0, 1);
  own.mainTexture = world.runtime.createTexture(4, 4, TextureFormat::DXT1, false);
  EXPECT_EQ(a.material.peek().get(), &own);
  EXPECT_EQ(red->color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(red->mainTexture, nullptr);
  EXPECT_EQ(world.component<Renderer>("B").material.peek(), red);
  // The shared one still reaches every other user; the copy is no longer one of them.
  red->color = glm::vec4(0, 0, 1, 1);
  // The gauge never asked for a copy, so it sees the blue written through red, while the
  // renderer's copy below keeps its green.
  EXPECT_EQ(world.component<Gauge>("G").paint->color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(own.color, glm::vec4(0, 1, 0, 1));
}

TEST(Materials, ReadTheirPicturesThroughTheRunsReaderOrLoadWithoutOne) {
  struct Case {
    const char* name;
    // Left null, no reader is installed and the run has none to ask.
    PictureReader reader;
    int width;            // of the texture; 0: none
    const char* problem;  // empty: none
  };
  const Case cases[] = {
      {"read",
       [](const std::string&) {
         // The size must agree with the bytes: 3 x 2 pixels of four bytes each are 24.
         return std::variant<Image, std::string>(Image{3, 2, std::vector<std::uint8_t>(24, 9)});
       },
       3, ""},
      {"unreadable",
       [](const std::string&) { return std::variant<Image, std::string>("no such file"); }, 0,
       R"(cannot read "textures/grid.png": no such file; the material has no texture)"},
      {"no reader", nullptr, 0, "this run reads no pictures"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    std::vector<std::string> asked;
    // The wrapper notes each path before passing it on, which shows below that the reader is asked
    // once, with the path as the scene wrote it.
    if (c.reader)
      world.runtime.setPictureReader([&](const std::string& path) {
        asked.push_back(path);
        return c.reader(path);
      });
    const auto problems =
        world.load(R"({"materials": {"Grid": {"texture": "textures/grid.png"}}})");
    const auto& texture = world.scene().material("Grid")->mainTexture;
    // A picture that cannot be had costs the material its texture, not its existence: Grid is
    // still found, and the one problem points at the texture key.
    if (c.width == 0) {
      EXPECT_EQ(texture, nullptr);
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_EQ(problems[0].pointer, "/materials/Grid/texture");
      EXPECT_THAT(problems[0].message, HasSubstr(c.problem));
      continue;
    }
    EXPECT_THAT(problems, IsEmpty());
    EXPECT_THAT(asked, ElementsAre("textures/grid.png"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->format(), TextureFormat::RGBA8);
    EXPECT_EQ(texture->pixels().size(), 24u);
    EXPECT_EQ(world.runtime.textures().live, 1u);
  }
}

// Forty materials on one large picture once held forty decoded copies of it (gigabytes); now
// the file is read once and its one texture shared, as the graphics card then holds it once too.
TEST(Materials, ThatNameOnePictureShareOneReadOfIt) {
  TestWorld world;
  std::vector<std::string> asked;
  world.runtime.setPictureReader([&](const std::string& path) {
    asked.push_back(path);
    return std::variant<Image, std::string>(Image{2, 2, std::vector<std::uint8_t>(16, 9)});
  });
  std::string materials;
  for (int i = 0; i < 40; ++i)
    materials +=
        fmt::format(R"({}"M{}": {{"texture": "textures/big.png"}})", i == 0 ? "" : ", ", i);
  const auto problems = world.load(R"({"materials": {)" + materials +
                                   R"(, "Other": {"texture": "textures/grid.png"}}})");
  EXPECT_THAT(problems, IsEmpty());
  EXPECT_THAT(asked, ElementsAre("textures/big.png", "textures/grid.png"));
  const auto& first = world.scene().material("M0")->mainTexture;
  ASSERT_NE(first, nullptr);
  for (int i = 1; i < 40; ++i)
    EXPECT_EQ(world.scene().material(fmt::format("M{}", i))->mainTexture, first) << i;
  EXPECT_NE(world.scene().material("Other")->mainTexture, first);
  EXPECT_EQ(world.runtime.textures().live, 2u);
}

// The scene's pictures together stay within a budget: the one that would pass it is refused by
// name (the material and its file), the ones before it and smaller ones after it still load,
// and a material that shares a refused file is told too.
TEST(Materials, APictureThatPassesTheScenesBudgetIsRefusedNamingMaterialAndFile) {
  TestWorld world;
  const ParsedScene parsed = world.parse(R"({"materials": {
      "A": {"texture": "a.png"}, "B": {"texture": "big.png"}, "C": {"texture": "c.png"},
      "D": {"texture": "big.png"}}})");
  ASSERT_THAT(parsed.problems, IsEmpty());
  int reads = 0;
  const PictureReader reader = [&](const std::string& path) {
    ++reads;
    const int side = path == "big.png" ? 8 : 4;  // 256 or 64 bytes
    return std::variant<Image, std::string>(
        Image{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side * side * 4))});
  };
  Scene scene(world.log);
  const LoadedScene loaded =
      instantiate(parsed.document, scene, world.registry, {reader, nullptr, /*budgetBytes=*/200});
  EXPECT_EQ(reads, 3);
  EXPECT_NE(loaded.materials.at("A")->mainTexture, nullptr);
  EXPECT_EQ(loaded.materials.at("B")->mainTexture, nullptr);
  EXPECT_NE(loaded.materials.at("C")->mainTexture, nullptr);
  EXPECT_EQ(loaded.materials.at("D")->mainTexture, nullptr);
  ASSERT_EQ(loaded.problems.size(), 2u);
  EXPECT_EQ(loaded.problems[0].file, kTestFile);
  EXPECT_EQ(loaded.problems[0].pointer, "/materials/B/texture");
  EXPECT_THAT(loaded.problems[0].message,
              HasSubstr(R"(material "B": the picture "big.png" is 8 x 8 pixels)"));
  EXPECT_THAT(loaded.problems[0].message, HasSubstr("a scene's pictures may hold"));
  EXPECT_EQ(loaded.problems[1].pointer, "/materials/D/texture");
  EXPECT_THAT(loaded.problems[1].message, HasSubstr(R"(material "D": the picture "big.png")"));
}

TEST(Materials, APicturePathNamesPlainFilesUnderTheAssetFolderOnly) {
  // Between them these use both cases of letters, digits, '-' and '_', nested folders and the
  // three endings.
  for (const char* good : {"grid.png", "textures/grid.png", "a-b_c/D9/x.jpeg", "skins/car.jpg"})
    EXPECT_TRUE(isAssetPicturePath(good)) << good;
  // The refused forms include a missing stem, an absolute path, "." and ".." or empty segments, a
  // backslash, a drive, a space, and an ending that is unknown, in capitals or not last.
  for (const char* bad :
       {"", ".png", "/etc/grid.png", "../grid.png", "textures/../grid.png", "textures//grid.png",
        "./grid.png", "grid.gif", "grid.PNG", "grid", "textures\\grid.png", "C:/grid.png",
        "grid .png", "textures/.png", "grid.png/", "~/grid.png", "grid.png.exe"})
    EXPECT_FALSE(isAssetPicturePath(bad)) << bad;
}

TEST(Textures, TheRuntimeCountsTheTexturesThatExistSoAReplacedOneIsSeenToBeFreed) {
  TestWorld world;
  auto first = world.runtime.createTexture(4, 4, TextureFormat::DXT1, false);
  EXPECT_EQ(first->pixels().size(), 8u) << "one 4 x 4 block of DXT1";
  EXPECT_FALSE(first->hasMipmaps());
  auto second = world.runtime.createTexture(64, 32, TextureFormat::RGBA8, true);
  // The size is that of the full picture alone, 8192 bytes; asking for mipmaps adds none to
  // pixels().
  EXPECT_EQ(second->pixels().size(), 64u * 32u * 4u);
  EXPECT_EQ(world.runtime.textures().live, 2u);
  // From here both names hold the 64 x 32 texture, so the load below changes that one, and the
  // mipmap flag it keeps is the one given to second.
  first = second;  // the first is replaced and nothing else holds it
  EXPECT_EQ(world.runtime.textures().live, 1u);
  // This count does not fall when a texture is freed, so created less live gives the number freed:
  // 2 - 1 = 1.
  EXPECT_EQ(world.runtime.textures().created, 2u);

  // Loading a picture makes it RGBA8 of the picture's size, and keeps the mipmap flag.
  auto picture = std::make_shared<const Image>(Image{2, 2, std::vector<std::uint8_t>(16, 7)});
  first->load(picture);
  EXPECT_EQ(first->format(), TextureFormat::RGBA8);
  EXPECT_EQ(first->width(), 2);
  EXPECT_TRUE(first->hasMipmaps());
  EXPECT_EQ(first->pixels().data(), picture->rgba.data()) << "shared, not copied";
}

}  // namespace
}  // namespace rodovia::test
