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
#include "platform/net/CurlWebFetch.h"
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
  // The gate stays open once opened, so requests that arrive later pass without waiting.
  void open() {
    {
      // The inner block ends the lock before notify_all, so a woken server thread can take the
      // mutex at once.
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    changed_.notify_all();
  }
  // Runs on a server thread and blocks the answer there. Nothing signals changed_ when the server
  // stops, so the wait is cut into steps of 10 ms; without them, a test that ends with the gate
  // shut would leave this thread waiting.
  void pass(const LocalServer& server) {
    std::unique_lock lock(mutex_);
    while (!open_ && !server.stopping()) changed_.wait_for(lock, 10ms);
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  // Read and written under mutex_, since the test opens the gate while server threads look at it.
  bool open_ = false;
};

// The range constructor takes the length from the vector, so zero bytes inside a picture don't cut
// the body short.
std::string bytes(const std::vector<std::uint8_t>& v) {
  return {v.begin(), v.end()};
}

// Car and OtherCar share Body, Van and Bus share Skin, which lets a test tell a changed copy from
// a changed shared material. Live starts inactive, so URL_texture0 asks for nothing until a test
// switches it on.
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
  std::atomic<int> refused{0};  // answers of /gone/...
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
    s.Get(R"(/held/.*)", [this, &self](const auto&, auto& res) {
      gate.pass(self);
      res.status = 404;
    });
    s.Get(R"(/gone/.*)", [this](const auto&, auto& res) {
      ++refused;
      res.status = 404;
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
    // The platform is set before the scene is loaded and the first frame runs, so the components
    // find the fetcher from their start.
    runtime.setPlatform(platform);
    // Fixes the answer to whether there is a network, so the tests don't depend on the machine
    // they run on.
    web.overrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    load(scene);
    frames();
  }
  // Keeps the defaults but for two values: a body of at most 1 << 20 = 1048576 bytes, and one
  // second of low speed. They let /endless and /stall fail quickly.
  static FetchLimits limits() {
    FetchLimits l;
    l.http.maxBodyBytes = 1u << 20;
    l.http.lowSpeedTime = 1s;
    return l;
  }

  // The field is filled first because the called method takes the URL from it. It is called by
  // name, so the scene needs no button.
  void skin(const std::string& url) {
    component<UiInputField>("SkinField").text = url;
    call(*this, "Car:URL_texture.skin");
  }
  // A reference into the material the object uses at this moment. A test that compares before and
  // after has to copy the pointer, as a later skin replaces what the reference shows.
  const std::shared_ptr<Texture>& texture(const char* path) {
    return component<Renderer>(path).material->mainTexture;
  }
  std::size_t routines() { return scene().routines().count(); }
  // Runs frames until no routine is left, waiting for downloads rather than spinning.
  void drain() {
    // A frame runs only once settle reports nothing left to wait for, since routines go on in
    // frames. The 1000 rounds put an end to the loop if a routine never finishes, and the
    // assertion below then fails.
    for (int i = 0; i < 1000 && routines() > 0; ++i)
      if (runtime.settle(30s) == 0) frames();
    ASSERT_EQ(routines(), 0u);
  }
};

void expectSize(const std::shared_ptr<Texture>& texture, int width, int height,
                TextureFormat format) {
  // Leaves this helper before a null texture is used, but not the test that called it: a fatal
  // assertion returns from its own function.
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), width);
  EXPECT_EQ(texture->height(), height);
  EXPECT_EQ(texture->format(), format);
}

// The line a failed skin download logs: the URL, then why.
::testing::Matcher<std::string> failedSkin(const std::string& url, const char* reason) {
  // The start of the line must match exactly, while the reason may stand anywhere after it, so the
  // wording around it is free to change.
  return ::testing::AllOf(::testing::StartsWith("Erro ao carregar a textura de " + url + ": "),
                          HasSubstr(reason));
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
  // The JPEG, which has no alpha channel, is expected in the same four-channel format as the PNG.
  expectSize(world.texture("Car"), 32, 16, TextureFormat::RGBA8);
  EXPECT_EQ(world.runtime.textures().live, 1u) << "the first skin is freed once replaced";
  EXPECT_THAT(world.journal(), IsEmpty());
  EXPECT_THAT(world.errors(), IsEmpty());
}

// The skin the player asked for last is the one that stays: a new request of the button
// replaces the one still on its way, which ends without a word, whatever it brings.
TEST(Skin, ALaterSkinReplacesTheOneStillOnItsWay) {
  SkinWorld world;
  world.skin(world.server.url("/slow/first.png"));  // 16 x 16, held back
  world.skin(world.server.url("/a.png"));           // 64 x 64
  // Settles although the gate is still shut, which shows that the replaced download no longer
  // counts as work to wait for.
  EXPECT_EQ(world.runtime.settle(30s), 0u);
  expectSize(world.texture("Car"), 64, 64, TextureFormat::RGBA8);
  EXPECT_EQ(world.routines(), 0u) << "the replaced routine has ended";
  world.gate.open();
  // Gives the late 16 x 16 answer three frames in which it could wrongly land on the car.
  world.frames(3);
  expectSize(world.texture("Car"), 64, 64, TextureFormat::RGBA8);
  // Both transfers had started, so the first was replaced on its way and not merely skipped.
  EXPECT_EQ(world.web.transfersStarted(), 2u);
  EXPECT_THAT(world.errors(), IsEmpty());
  EXPECT_EQ(world.runtime.textures().live, 1u);
}

// Forty clicks against an answer that never ends: one transfer of the button at a time, and the
// downloads together never hold more than their bound. Only the last request is told.
TEST(Skin, ClicksAgainstAnEndlessAnswerHoldOneTransferAtATime) {
  SkinWorld world;
  const std::string endless = world.server.url("/endless");
  for (int click = 0; click < 40; ++click) {
    world.skin(endless);
    world.frames();
    EXPECT_EQ(world.routines(), 1u);
  }
  world.drain();
  // Forty requests leave one line, because a replaced request ends without logging.
  EXPECT_THAT(world.errors(), ElementsAre(failedSkin(endless, "larger than")));
  const FetchLimits limits = SkinWorld::limits();
  // The bound is the number of transfers allowed at once times 1 MiB for each.
  EXPECT_LE(world.web.bodyBytesPeak(), limits.http.maxTransfers * limits.http.maxBodyBytes);
  EXPECT_EQ(world.texture("Car"), nullptr);
}

TEST(Skin, AFailedDownloadKeepsTheCarsSkinAndLogsTheUrlAndWhy) {
  SkinWorld world;
  SilentPort ftp;
  ClosedPort closed;
  const std::string picture = world.cache.write("skin", "").parent_path() / "skin.png";
  struct Case {
    std::string url;
    const char* reason;
  };
  // Two reasons lack their first letter ("onnect", "edirect") so that they match with a capital or
  // a small one.
  const Case cases[] = {
      {world.server.url("/missing.png"), "HTTP 404"},
      {world.server.url("/page"), "not a PNG or JPEG picture"},
      {"http://127.0.0.1:" + std::to_string(closed.port()) + "/skin.png", "onnect"},
      {world.server.url("/huge.png"), "40000 x 40000"},
      {world.server.url("/loop"), "edirect"},
      {world.server.url("/endless"), "larger than"},
      {world.server.url("/stall"), "slow"},
      {"ftp://127.0.0.1:" + std::to_string(ftp.port()) + "/skin.png", "only http:// and https://"},
      {"file://" + picture, "only http:// and https://"},
      {"not a URL", "only http:// and https://"},
  };

  // A car without a skin stays without one, and its material is not copied.
  world.skin(cases[0].url);
  EXPECT_EQ(world.runtime.settle(30s), 0u);
  EXPECT_EQ(world.texture("Car"), nullptr);
  EXPECT_FALSE(world.component<Renderer>("Car").hasOwnMaterial());
  // Reading the errors also empties the list, which is why the loop below can expect exactly one
  // line for each URL.
  EXPECT_THAT(world.errors(), ElementsAre(failedSkin(cases[0].url, cases[0].reason)));

  world.skin(world.server.url("/a.png"));
  EXPECT_EQ(world.runtime.settle(30s), 0u);
  // A copy of the pointer, so the loop compares identity: a new texture of the same size would not
  // pass. It shares the car's texture and so doesn't add to the live count at the end.
  const std::shared_ptr<Texture> skin = world.texture("Car");
  expectSize(skin, 64, 64, TextureFormat::RGBA8);
  // Runs every case again, the first included, now that there is a skin to lose.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    world.skin(c.url);
    EXPECT_EQ(world.runtime.settle(30s), 0u);
    EXPECT_EQ(world.texture("Car"), skin) << "the skin the car had stays";
    EXPECT_THAT(world.errors(), ElementsAre(failedSkin(c.url, c.reason)));
  }
  EXPECT_EQ(world.runtime.textures().live, 1u) << "the unused placeholders are freed";
  // The ftp URL must be refused for its scheme before any connection is made.
  EXPECT_FALSE(ftp.wasCalled());
  EXPECT_THAT(world.journal(), IsEmpty());
}

TEST(Skin, AUrlInTheFailureLineIsShortAndOnOneLine) {
  SkinWorld world;
  // The typed text has 525 characters, 500 of them x, so the line can stay under 400 only if the
  // URL is cut. The line feed must appear as \x0a and the carriage return as \x0d, or one failure
  // could look like two lines of the log.
  const std::string typed = "http://127.0.0.1:1/\nfake\r" + std::string(500, 'x');
  world.skin(typed);
  EXPECT_EQ(world.runtime.settle(30s), 0u);
  const auto errors = world.errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], ::testing::StartsWith("Erro ao carregar a textura de "
                                               "http://127.0.0.1:1/\\x0afake\\x0dxxx"));
  EXPECT_EQ(errors[0].find_first_of("\n\r"), std::string::npos);
  EXPECT_LT(errors[0].size(), 400u);
}

TEST(Skin, WithoutANetworkNothingIsLoggedCreatedOrChanged) {
  SkinWorld world;
  world.web.overrideReachability(NetworkReachability::NotReachable);
  world.skin(world.server.url("/a.png"));
  // An empty field would log "No url" with a network. The empty journal below shows that the
  // network is asked about first.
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
  // Logged during the call itself, before a frame has run; the routine it started is still there
  // and ends in the next frame.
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
    // skin() writes to SkinField, so it can't be used in the scene that lacks it; there the method
    // is called directly.
    if (world.scene().find("SkinField").alive())
      world.skin(world.server.url("/a.png"));
    else
      call(world, "Car:URL_texture.skin");
    EXPECT_EQ(world.runtime.settle(30s), 0u);
    EXPECT_THAT(world.errors(), ElementsAre(c.error));
    // Shows how far each case got: without the field the URL stays empty, while without a Renderer
    // it was already stored and the failure came later, in the routine.
    EXPECT_EQ(world.component<URL_texture>("Car").url,
              world.scene().find("SkinField").alive() ? world.server.url("/a.png") : "");
  }
}

TEST(TypedSkin, EveryFrameTakesTheFieldAndEachDownloadGoesOnTheSharedMaterial) {
  SkinWorld world;
  world.object("Live").setActive(true);
  world.frames(3);
  // One line per frame, unlike the button's skin, which speaks once per click.
  EXPECT_THAT(world.journal(), ElementsAre("No url", "No url", "No url"));
  world.web.overrideReachability(NetworkReachability::NotReachable);
  world.frames(3);
  EXPECT_THAT(world.journal(), IsEmpty());

  // A mobile connection must count as a network just like the local one set at the start.
  world.web.overrideReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  world.component<UiInputField>("TypedField").text = world.server.url("/a.png");
  world.frames();
  EXPECT_EQ(world.component<URL_texture0>("Live").url, world.server.url("/a.png"));
  // Stops new requests so that drain() can come to an end. The routine already started isn't cut
  // off by this: its picture still arrives below.
  world.object("Live").setActive(false);
  world.drain();
  expectSize(world.texture("Van"), 64, 64, TextureFormat::RGBA8);
  EXPECT_EQ(world.texture("Bus"), world.texture("Van")) << "one material, every object";
  // Car uses Body, so a skin put on the material Skin must not reach it.
  EXPECT_EQ(world.texture("Car"), nullptr);
}

// Every frame's routine finds the URL on its way and leaves it to the routine that started it.
TEST(TypedSkin, RoutinesAskingForAUrlOnItsWayLeaveItToTheOneThatAskedFirst) {
  SkinWorld world;
  // Filled in before Live is switched on, so no frame sees an empty field and logs "No url".
  world.component<UiInputField>("TypedField").text = world.server.url("/slow/same.png");
  world.object("Live").setActive(true);
  // Ten frames ask for the same held-back URL; one transfer and one routine are all that may come
  // of it.
  world.frames(10);
  world.object("Live").setActive(false);
  EXPECT_EQ(world.web.transfersStarted(), 1u);
  EXPECT_EQ(world.routines(), 1u);
  world.gate.open();
  world.drain();
  expectSize(world.texture("Van"), 16, 16, TextureFormat::RGBA8);
  EXPECT_EQ(world.runtime.textures().created, 1u) << "a texture for the routine that downloads";
  EXPECT_EQ(world.runtime.textures().live, 1u);
  EXPECT_EQ(world.served.load(), 1);
}

// However many frames pass against transfers that do not end, what waits stays bounded: one
// routine for the one URL; while the player types on, the four transfers and four routines
// waiting their turn, the oldest of which gives way to each new URL.
TEST(TypedSkin, HoweverManyFramesPassWhatWaitsStaysBounded) {
  SkinWorld world;
  auto& field = world.component<UiInputField>("TypedField");
  field.text = world.server.url("/slow/same.png");
  world.object("Live").setActive(true);
  world.frames(600);
  EXPECT_EQ(world.routines(), 1u);
  EXPECT_EQ(world.scene().routines().workWaits(), 1u);
  // Each new URL is held for 20 frames, so repeated asking and typing on are both tried against
  // the bound, checked at every step.
  for (int n = 1; n <= 30; ++n) {
    field.text = world.server.url("/slow/" + std::to_string(n) + ".png");
    world.frames(20);
    EXPECT_LE(world.routines(), SharedDownloads::kMaxInFlight + SharedDownloads::kMaxWaiting);
  }
  // The first URL and numbers 1 to 3 take the four transfers. As the gate is shut none of them
  // ends, so numbers 4 to 30 can't start.
  EXPECT_EQ(world.web.transfersStarted(), SharedDownloads::kMaxInFlight);
  EXPECT_EQ(world.scene().routines().workWaits(), SharedDownloads::kMaxInFlight);
  world.object("Live").setActive(false);
  world.gate.open();
  world.drain();
  expectSize(world.texture("Van"), 16, 16, TextureFormat::RGBA8);
  // Eight in all: the four under way, then the four still waiting, which are 27 to 30, as each of
  // the older ones gave way to a newer URL.
  EXPECT_EQ(world.web.transfersStarted(),
            SharedDownloads::kMaxInFlight + SharedDownloads::kMaxWaiting);
  EXPECT_EQ(world.runtime.textures().live, 1u);
  // Routines that gave way must end without logging a failure.
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(TypedSkin, AFailedDownloadKeepsTheSharedSkinAndIsLoggedOncePerTransfer) {
  SkinWorld world;
  auto& field = world.component<UiInputField>("TypedField");
  field.text = world.server.url("/a.png");
  world.object("Live").setActive(true);
  world.frames();
  world.object("Live").setActive(false);
  world.drain();
  const std::shared_ptr<Texture> skin = world.texture("Van");
  expectSize(skin, 64, 64, TextureFormat::RGBA8);

  // Three routines share the one held-back transfer, which then fails.
  const std::string missing = world.server.url("/held/missing.png");
  field.text = missing;
  world.object("Live").setActive(true);
  world.frames(3);
  world.object("Live").setActive(false);
  EXPECT_EQ(world.routines(), 1u) << "one routine for the one transfer";
  world.gate.open();
  world.drain();
  EXPECT_EQ(world.texture("Van"), skin);
  EXPECT_EQ(world.texture("Bus"), skin);
  EXPECT_THAT(world.errors(), ElementsAre(failedSkin(missing, "HTTP 404")));

  // A URL that is refused at once: told once, however many frames ask for it.
  field.text = "not a URL";
  world.object("Live").setActive(true);
  world.frames(2);
  world.object("Live").setActive(false);
  world.drain();
  EXPECT_EQ(world.texture("Van"), skin);
  EXPECT_THAT(world.errors(), ElementsAre(failedSkin("not a URL", "only http:// and https://")));
  EXPECT_EQ(world.runtime.textures().live, 1u);
}

// Runs `seconds` of game time at 60 frames a second, each frame's transfer completed before the
// next frame, as on a fast network.
void playSettled(SkinWorld& world, double seconds) {
  for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
    world.frames();
    world.runtime.settle(30s);
  }
}

// A live skin that answers 404 is fetched after 1, 2, 4, 8, 16 and then every 30 seconds of
// game time, and told once; another URL that fails is fetched and told at once, and a working one
// after it goes on the material.
TEST(TypedSkin, AFailingUrlWaitsLongerAfterEachFailureAndIsToldOnce) {
  SkinWorld world;
  auto& field = world.component<UiInputField>("TypedField");
  const std::string gone = world.server.url("/gone/skin.png");
  field.text = gone;
  world.object("Live").setActive(true);
  playSettled(world, 30.0);
  EXPECT_EQ(world.refused.load(), 5) << "at 0, 1, 3, 7 and 15 seconds";
  EXPECT_THAT(world.errors(), ElementsAre(failedSkin(gone, "HTTP 404")));
  playSettled(world, 120.0);
  EXPECT_EQ(world.refused.load(), 9) << "then at 31, 61, 91 and 121 seconds";
  EXPECT_THAT(world.errors(), IsEmpty());

  const std::string other = world.server.url("/gone/other.png");
  field.text = other;
  playSettled(world, 0.5);
  EXPECT_EQ(world.refused.load(), 10);
  EXPECT_THAT(world.errors(), ElementsAre(failedSkin(other, "HTTP 404")));

  field.text = world.server.url("/a.png");
  playSettled(world, 0.5);
  world.object("Live").setActive(false);
  world.drain();
  expectSize(world.texture("Van"), 64, 64, TextureFormat::RGBA8);
  EXPECT_EQ(world.refused.load(), 10);
  EXPECT_THAT(world.errors(), IsEmpty());
}

TEST(TypedSkin, AtMostFourTransfersRunAndTheOthersWaitTheirTurn) {
  SkinWorld world;
  auto& field = world.component<UiInputField>("TypedField");
  world.object("Live").setActive(true);
  // Numbers 1 to 4 start at once; 5 and 6 wait. Two are fewer than the waiting places, so here
  // none has to give way and all six are fetched in the end.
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
  // Six pictures arrived for one material, and the five that were replaced must have been freed.
  EXPECT_EQ(world.runtime.textures().live, 1u);
  EXPECT_THAT(world.errors(), IsEmpty());
}

}  // namespace
}  // namespace rodovia::test
