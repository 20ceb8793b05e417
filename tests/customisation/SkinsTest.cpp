// Downloaded skins against a server of the test's own on 127.0.0.1: URL_texture on a button,
// URL_texture0 every frame, and how URL_texture0's downloads are bounded.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "customisation/UrlTexture.h"
#include "host/Renderer.h"
#include "platform/CurlWebFetch.h"
#include "support/GameCalls.h"
#include "support/LocalServer.h"
#include "support/Pictures.h"
#include "support/SceneFolder.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

// Holds the answers of /slow/... until the test opens it.
class Gate {
 public:
  void open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    changed_.notify_all();
  }
  void pass(const LocalServer& server) {
    std::unique_lock lock(mutex_);
    while (!open_ && !server.stopping()) changed_.wait_for(lock, 10ms);
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

std::string bytes(const std::vector<std::uint8_t>& v) {
  return {v.begin(), v.end()};
}

constexpr const char* kGarage = R"({
  "materials": {"Body": {"color": [1, 1, 1, 1]}, "Skin": {}},
  "objects": [
    {"name": "SkinField", "components": [{"type": "UiInputField"}]},
    {"name": "Car", "components": [{"type": "Renderer", "fields": {"material": "Body"}},
        {"type": "URL_texture", "fields": {"inputText": "SkinField"}}]},
    {"name": "OtherCar", "components": [{"type": "Renderer", "fields": {"material": "Body"}}]},
    {"name": "TypedField", "components": [{"type": "UiInputField"}]},
    {"name": "Live", "active": false, "components": [
        {"type": "URL_texture0", "fields": {"Field": "TypedField", "Mat": "Skin"}}]},
    {"name": "Van", "components": [{"type": "Renderer", "fields": {"material": "Skin"}}]},
    {"name": "Bus", "components": [{"type": "Renderer", "fields": {"material": "Skin"}}]}]})";

struct SkinWorld : TestWorld {
  Gate gate;
  std::atomic<int> served{0};
  LocalServer server{[this](httplib::Server& s, const LocalServer& self) {
    s.Get("/a.png", [this](const auto&, auto& res) {
      ++served;
      res.set_content(bytes(pngPicture(64, 64)), "image/png");
    });
    s.Get("/b.jpg", [](const auto&, auto& res) {
      res.set_content(bytes(jpegPicture(32, 16)), "image/jpeg");
    });
    s.Get(R"(/slow/.*)", [this, &self](const auto&, auto& res) {
      ++served;
      gate.pass(self);
      res.set_content(bytes(pngPicture(16, 16)), "image/png");
    });
    s.Get("/page", [](const auto&, auto& res) { res.set_content("<p>hi</p>", "text/html"); });
    s.Get("/huge.png", [](const auto&, auto& res) {
      res.set_content(bytes(pngHeaderClaiming(40000, 40000)), "image/png");
    });
    s.Get("/loop", [](const auto&, auto& res) { res.set_redirect("/loop"); });
    s.Get("/endless", [&self](const auto&, auto& res) {
      res.set_chunked_content_provider("image/png", [&self](std::size_t, httplib::DataSink& sink) {
        static const std::string piece(64 * 1024, 'x');
        return !self.stopping() && sink.write(piece.data(), piece.size());
      });
    });
    s.Get("/stall", [&self](const auto&, auto& res) {
      res.set_chunked_content_provider("image/png", [&self](std::size_t, httplib::DataSink&) {
        while (!self.stopping()) std::this_thread::sleep_for(10ms);
        return false;
      });
    });
  }};
  SceneFolder cache;
  CurlWebFetch web{cache.path(), limits()};

  explicit SkinWorld(const char* scene = kGarage) {
    addGameComponents(registry);
    Platform platform;
    platform.web = &web;
    runtime.setPlatform(platform);
    web.overrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    load(scene);
    frames();
  }
  static FetchLimits limits() {
    FetchLimits l;
    l.http.maxBodyBytes = 1u << 20;
    l.http.lowSpeedTime = 1s;
    return l;
  }

  void skin(const std::string& url) {
    component<UiInputField>("SkinField").text = url;
    call(*this, "Car:URL_texture.skin");
  }
  const std::shared_ptr<Texture>& texture(const char* path) {
    return component<Renderer>(path).material->mainTexture;
  }
  std::size_t routines() { return scene().routines().count(); }
  // Runs frames until no routine is left, waiting for downloads rather than spinning.
  void drain() {
    for (int i = 0; i < 1000 && routines() > 0; ++i)
      if (runtime.settle(30s) == 0) frames();
    ASSERT_EQ(routines(), 0u);
  }
};

void expectSize(const std::shared_ptr<Texture>& texture, int width, int height,
                TextureFormat format) {
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), width);
  EXPECT_EQ(texture->height(), height);
  EXPECT_EQ(texture->format(), format);
}

TEST(Skin, APngAndAJpegGoOnTheCarsOwnCopyOfItsMaterial) {
  SkinWorld world;
  world.skin(world.server.url("/a.png"));
  EXPECT_EQ(world.component<URL_texture>("Car").url, world.server.url("/a.png"));
  EXPECT_EQ(world.runtime.settle(30s), 0u);
  expectSize(world.texture("Car"), 64, 64, TextureFormat::RGBA8);
  EXPECT_EQ(world.texture("OtherCar"), nullptr) << "the shared material is untouched";
  EXPECT_TRUE(world.component<Renderer>("Car").hasOwnMaterial());

  world.skin(world.server.url("/b.jpg"));
  EXPECT_EQ(world.runtime.settle(30s), 0u);
  expectSize(world.texture("Car"), 32, 16, TextureFormat::RGBA8);
  EXPECT_EQ(world.runtime.textures().live, 1u) << "the first skin is freed once replaced";
  EXPECT_THAT(world.journal(), IsEmpty());
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(Skin, OfTwoDownloadsTheOneThatCompletesLastStays) {
  SkinWorld world;
  world.skin(world.server.url("/slow/first.png"));  // 16 x 16, held back
  world.skin(world.server.url("/a.png"));           // 64 x 64
  EXPECT_EQ(world.runtime.settle(300ms), 1u) << "the slow one is still held back";
  expectSize(world.texture("Car"), 64, 64, TextureFormat::RGBA8);
  world.gate.open();
  EXPECT_EQ(world.runtime.settle(30s), 0u);
  expectSize(world.texture("Car"), 16, 16, TextureFormat::RGBA8);
}

TEST(Skin, AFailedDownloadLeavesThePlaceholderOnTheCarAndSaysNothing) {
  SkinWorld world;
  SilentPort ftp;
  const std::string picture = world.cache.write("skin", "").parent_path() / "skin.png";
  const std::string urls[] = {
      world.server.url("/missing.png"),
      world.server.url("/page"),
      world.server.url("/huge.png"),
      world.server.url("/loop"),
      world.server.url("/endless"),
      world.server.url("/stall"),
      "ftp://127.0.0.1:" + std::to_string(ftp.port()) + "/skin.png",
      "file://" + picture,
      "not a URL",
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    world.component<Renderer>("Car").material->mainTexture.reset();
    world.skin(url);
    EXPECT_EQ(world.runtime.settle(30s), 0u);
    expectSize(world.texture("Car"), 4, 4, TextureFormat::DXT1);
    EXPECT_FALSE(world.texture("Car")->hasMipmaps());
  }
  EXPECT_FALSE(ftp.wasCalled());
  EXPECT_THAT(world.journal(), IsEmpty());
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(Skin, WithoutANetworkNothingIsLoggedCreatedOrChanged) {
  SkinWorld world;
  world.web.overrideReachability(NetworkReachability::NotReachable);
  world.skin(world.server.url("/a.png"));
  world.skin("");
  world.frames(2);
  EXPECT_EQ(world.routines(), 0u);
  EXPECT_EQ(world.web.transfersStarted(), 0u);
  EXPECT_EQ(world.runtime.textures().created, 0u);
  EXPECT_FALSE(world.component<Renderer>("Car").hasOwnMaterial());
  EXPECT_THAT(world.journal(), IsEmpty());
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(Skin, AnEmptyFieldSaysNoUrlOnceAndTheRoutineEndsInTheNextFrame) {
  SkinWorld world;
  world.skin("");
  EXPECT_THAT(world.journal(), ElementsAre("No url"));
  EXPECT_EQ(world.routines(), 1u);
  world.frames();
  EXPECT_EQ(world.routines(), 0u);
  world.frames();
  EXPECT_THAT(world.journal(), IsEmpty());
  EXPECT_EQ(world.web.transfersStarted(), 0u);
  EXPECT_EQ(world.runtime.textures().created, 0u);
}

TEST(Skin, WhatTheSceneLeftOutFailsWhereTheGameUsesIt) {
  struct Case {
    const char* name;
    const char* scene;
    const char* error;
  };
  const Case cases[] = {
      {"no field", R"({"objects": [{"name": "Car", "components": [{"type": "Renderer"},
          {"type": "URL_texture"}]}]})",
       "Car: URL_texture.skin: MissingReference: inputText is not set"},
      // The picture is loaded, then there is nowhere to put it.
      {"no renderer", R"({"objects": [{"name": "SkinField", "components": [
          {"type": "UiInputField"}]}, {"name": "Car", "components": [
          {"type": "URL_texture", "fields": {"inputText": "SkinField"}}]}]})",
       "Car: URL_texture.CarregarTextura: MissingReference: object 'Car' has no Renderer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkinWorld world(c.scene);
    world.errors();  // what check reports about the scene
    if (world.scene().find("SkinField").alive())
      world.skin(world.server.url("/a.png"));
    else
      call(world, "Car:URL_texture.skin");
    EXPECT_EQ(world.runtime.settle(30s), 0u);
    EXPECT_THAT(world.errors(), ElementsAre(c.error));
    EXPECT_EQ(world.component<URL_texture>("Car").url,
              world.scene().find("SkinField").alive() ? world.server.url("/a.png") : "");
  }
}

TEST(TypedSkin, EveryFrameTakesTheFieldAndEachDownloadGoesOnTheSharedMaterial) {
  SkinWorld world;
  world.object("Live").setActive(true);
  world.frames(3);
  EXPECT_THAT(world.journal(), ElementsAre("No url", "No url", "No url"));
  world.web.overrideReachability(NetworkReachability::NotReachable);
  world.frames(3);
  EXPECT_THAT(world.journal(), IsEmpty());

  world.web.overrideReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  world.component<UiInputField>("TypedField").text = world.server.url("/a.png");
  world.frames();
  EXPECT_EQ(world.component<URL_texture0>("Live").url, world.server.url("/a.png"));
  world.object("Live").setActive(false);
  world.drain();
  expectSize(world.texture("Van"), 64, 64, TextureFormat::RGBA8);
  EXPECT_EQ(world.texture("Bus"), world.texture("Van")) << "one material, every object";
  EXPECT_EQ(world.texture("Car"), nullptr);
}

TEST(TypedSkin, RoutinesAskingForAUrlOnItsWayShareOneTransferAndEachAppliesItsOwnTexture) {
  SkinWorld world;
  world.component<UiInputField>("TypedField").text = world.server.url("/slow/same.png");
  world.object("Live").setActive(true);
  world.frames(10);
  world.object("Live").setActive(false);
  EXPECT_EQ(world.web.transfersStarted(), 1u);
  EXPECT_EQ(world.routines(), 10u);
  world.gate.open();
  world.drain();
  expectSize(world.texture("Van"), 16, 16, TextureFormat::RGBA8);
  EXPECT_EQ(world.runtime.textures().created, 10u) << "a texture for every routine";
  EXPECT_EQ(world.runtime.textures().live, 1u) << "and only the one on the material is kept";
  EXPECT_EQ(world.served.load(), 1);
}

TEST(TypedSkin, AtMostFourTransfersRunAndTheOthersWaitTheirTurn) {
  SkinWorld world;
  auto& field = world.component<UiInputField>("TypedField");
  world.object("Live").setActive(true);
  for (int n = 1; n <= 6; ++n) {  // the player types on: a new URL every frame
    field.text = world.server.url("/slow/" + std::to_string(n) + ".png");
    world.frames();
  }
  world.object("Live").setActive(false);
  EXPECT_EQ(world.web.transfersStarted(), 4u);
  world.gate.open();
  world.drain();
  EXPECT_EQ(world.web.transfersStarted(), 6u) << "the two that waited had their turn";
  expectSize(world.texture("Van"), 16, 16, TextureFormat::RGBA8);
  EXPECT_EQ(world.runtime.textures().live, 1u);
  EXPECT_THAT(world.errors(), IsEmpty());
}

}  // namespace
}  // namespace rodovia::test
