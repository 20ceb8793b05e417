// Picture downloads against a server of the test's own on 127.0.0.1: what each kind of answer
// becomes, the URLs refused before anything is sent, a request let go of or outlived, how much
// the downloads hold together, and a server that drips for ever.

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/net/CurlWebFetch.h"
#include "support/LocalServer.h"
#include "support/Pictures.h"
#include "support/SceneFolder.h"

namespace rodovia::test {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

constexpr std::size_t kBodyLimit = 1u << 20;

FetchLimits testLimits() {
  FetchLimits limits;
  limits.http.maxBodyBytes = kBodyLimit;
  limits.http.lowSpeedTime = 1s;  // a stall is given up on in a second, not fifteen
  return limits;
}

std::string bytes(const std::vector<std::uint8_t>& v) {
  return {v.begin(), v.end()};
}

// A body that never ends, 64 KiB at a time, until the client goes away.
bool endless(const LocalServer& server, httplib::DataSink& sink) {
  static const std::string piece(64 * 1024, 'x');
  return !server.stopping() && sink.write(piece.data(), piece.size());
}

void routes(httplib::Server& s, const LocalServer& self) {
  s.Get("/skin.png",
        [](const auto&, auto& res) { res.set_content(bytes(pngPicture(64, 64)), "image/png"); });
  s.Get("/skin.jpg",
        [](const auto&, auto& res) { res.set_content(bytes(jpegPicture(32, 16)), "image/jpeg"); });
  s.Get("/gone.png", [](const auto&, auto& res) {
    res.status = 404;
    res.set_content(bytes(pngPicture(8, 8)), "image/png");  // a picture, but the status says no
  });
  s.Get("/once", [](const auto&, auto& res) { res.set_redirect("/skin.png"); });
  s.Get("/loop", [](const auto&, auto& res) { res.set_redirect("/loop"); });
  s.Get("/to-file", [](const auto&, auto& res) { res.set_redirect("file:///etc/hostname"); });
  s.Get("/page",
        [](const auto&, auto& res) { res.set_content("<html>hello</html>", "text/html"); });
  s.Get("/huge.png", [](const auto&, auto& res) {
    res.set_content(bytes(pngHeaderClaiming(40000, 40000)), "image/png");
  });
  s.Get("/endless", [&self](const auto&, auto& res) {
    res.set_chunked_content_provider(
        "image/png", [&self](std::size_t, httplib::DataSink& sink) { return endless(self, sink); });
  });
  s.Get("/announced", [](const auto&, auto& res) {
    res.set_content_provider(kBodyLimit + 1, "image/png",
                             [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                               const std::string zeros(std::min<std::size_t>(length, 65536), '\0');
                               (void)offset;
                               return sink.write(zeros.data(), zeros.size());
                             });
  });
  s.Get("/stall", [&self](const auto&, auto& res) {
    res.set_chunked_content_provider("image/png", [&self](std::size_t, httplib::DataSink&) {
      while (!self.stopping()) std::this_thread::sleep_for(10ms);
      return false;
    });
  });
}

struct Served {
  std::unique_ptr<LocalServer> server = std::make_unique<LocalServer>(routes);
};

// Waits for the request (the fetch never blocks the caller; a test may).
void await(const WebRequest& request) {
  ASSERT_TRUE(request.waitUntil(std::chrono::steady_clock::now() + 30s)) << "never finished";
}

TEST(WebFetch, EachKindOfAnswerBecomesItsResult) {
  Served served;
  SceneFolder cache;
  CurlWebFetch fetch(cache.path(), testLimits());
  struct Case {
    const char* path;
    WebResult result;
    const char* error;  // part of it; empty for none
    int width;          // of the picture loaded; 0: none
  };
  const Case cases[] = {
      {"/skin.png", WebResult::Success, "", 64},
      {"/skin.jpg", WebResult::Success, "", 32},
      {"/once", WebResult::Success, "", 64},
      {"/gone.png", WebResult::ProtocolError, "HTTP 404", 0},
      {"/nowhere", WebResult::ProtocolError, "HTTP 404", 0},
      {"/loop", WebResult::ConnectionError, "Maximum (5) redirects followed", 0},
      {"/to-file", WebResult::ConnectionError, "file", 0},
      {"/page", WebResult::DataProcessingError, "not a PNG or JPEG picture", 0},
      {"/huge.png", WebResult::DataProcessingError, "40000 x 40000 pixels", 0},
      {"/endless", WebResult::DataProcessingError, "the answer is larger than 1048576 bytes", 0},
      {"/announced", WebResult::DataProcessingError, "the answer is larger than", 0},
      {"/stall", WebResult::ConnectionError, "too slow", 0},
  };
  // All at once: one download thread carries them side by side.
  std::vector<std::unique_ptr<WebRequest>> requests;
  for (const Case& c : cases) requests.push_back(fetch.getTexture(served.server->url(c.path)));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.path);
    const WebRequest& request = *requests[i];
    await(request);
    EXPECT_EQ(request.result(), c.result) << request.error();
    if (*c.error == '\0')
      EXPECT_EQ(request.error(), "");
    else
      EXPECT_THAT(request.error(), HasSubstr(c.error));
    Texture texture(4, 4, TextureFormat::DXT1, false);
    EXPECT_EQ(request.loadImageInto(texture), c.width != 0);
    EXPECT_EQ(texture.width(), c.width != 0 ? c.width : 4);
    EXPECT_EQ(texture.format(), c.width != 0 ? TextureFormat::RGBA8 : TextureFormat::DXT1);
    EXPECT_EQ(request.audioClip(), nullptr);
  }
  EXPECT_EQ(fetch.transfersStarted(), std::size(cases));
}

TEST(WebFetch, URLsThatAreNotHttpOrHttpsAreRefusedBeforeAnythingIsSent) {
  SilentPort listener;
  SceneFolder cache;
  CurlWebFetch fetch(cache.path(), testLimits());
  const std::string port = std::to_string(listener.port());
  for (const std::string& url :
       {"ftp://127.0.0.1:" + port + "/skin.png", "file://" + cache.path().string() + "/a.png",
        "gopher://127.0.0.1:" + port + "/", "127.0.0.1:" + port + "/skin.png", std::string(),
        std::string("javascript:alert(1)"), "httpx://127.0.0.1:" + port + "/"}) {
    SCOPED_TRACE(url);
    auto request = fetch.getTexture(url);
    ASSERT_TRUE(request->isDone()) << "refused at once";
    EXPECT_EQ(request->result(), WebResult::ConnectionError);
    EXPECT_THAT(request->error(), HasSubstr("only http:// and https:// URLs are fetched"));
  }
  EXPECT_EQ(fetch.transfersStarted(), 0u);
  EXPECT_FALSE(listener.wasCalled());

  // Capitals are the same scheme; a closed port is a connection error.
  int closed = 0;
  {
    SilentPort gone;
    closed = gone.port();
  }
  auto request = fetch.getTexture("HTTP://127.0.0.1:" + std::to_string(closed) + "/skin.png");
  await(*request);
  EXPECT_EQ(request->result(), WebResult::ConnectionError);
  EXPECT_EQ(fetch.transfersStarted(), 1u);
}

TEST(WebFetch, ARequestLetGoOfStopsItsTransfer) {
  std::promise<void> started, gone;
  std::atomic<bool> sending{false};
  LocalServer server([&](httplib::Server& s, const LocalServer&) {
    s.Get("/endless", [&](const auto&, auto& res) {
      res.set_chunked_content_provider("image/png", [&](std::size_t, httplib::DataSink& sink) {
        static const std::string piece(1024, 'x');
        if (!sending.exchange(true)) started.set_value();
        std::this_thread::sleep_for(5ms);  // slowly, so the body limit is far away
        if (sink.write(piece.data(), piece.size())) return true;
        gone.set_value();
        return false;
      });
    });
  });
  SceneFolder cache;
  CurlWebFetch fetch(cache.path(), testLimits());
  auto request = fetch.getTexture(server.url("/endless"));
  ASSERT_EQ(started.get_future().wait_for(30s), std::future_status::ready);
  request.reset();
  EXPECT_EQ(gone.get_future().wait_for(30s), std::future_status::ready)
      << "the server still sends to a request nobody holds";
}

TEST(WebFetch, StoppingTheServiceEndsWhatIsUnderWay) {
  Served served;
  SceneFolder cache;
  std::unique_ptr<WebRequest> request;
  {
    FetchLimits patient = testLimits();
    patient.http.lowSpeedTime = 600s;
    CurlWebFetch fetch(cache.path(), patient);
    request = fetch.getTexture(served.server->url("/stall"));
  }
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), WebResult::ConnectionError);
  EXPECT_EQ(request->error(), "the download service stopped");
}

// Twelve endless answers at once: at most four transfers hold a body at a time (the others wait
// their turn), none holds more than the body limit, and so all of them together at most four
// limits' worth.
TEST(WebFetch, AllDownloadsTogetherHoldAtMostTheirBound) {
  Served served;
  SceneFolder cache;
  const FetchLimits limits = testLimits();
  CurlWebFetch fetch(cache.path(), limits);
  std::vector<std::unique_ptr<WebRequest>> requests;
  for (int n = 0; n < 12; ++n) requests.push_back(fetch.getTexture(served.server->url("/endless")));
  for (const auto& request : requests) {
    await(*request);
    EXPECT_EQ(request->result(), WebResult::DataProcessingError);
    EXPECT_THAT(request->error(), HasSubstr("the answer is larger than 1048576 bytes"));
  }
  EXPECT_GT(fetch.bodyBytesPeak(), kBodyLimit / 2);
  EXPECT_LE(fetch.bodyBytesPeak(), limits.http.maxTransfers * kBodyLimit);
}

// A server that sends just fast enough never trips the lowest-speed limit; the time limit of a
// whole transfer ends it.
TEST(WebFetch, ADownloadThatDripsForeverEndsAtItsTimeLimit) {
  LocalServer server([](httplib::Server& s, const LocalServer& self) {
    s.Get("/drip", [&self](const auto&, auto& res) {
      res.set_chunked_content_provider("image/png", [&self](std::size_t, httplib::DataSink& sink) {
        static const std::string piece(512, 'x');
        std::this_thread::sleep_for(100ms);  // 5 KiB a second, above the lowest speed
        return !self.stopping() && sink.write(piece.data(), piece.size());
      });
    });
  });
  SceneFolder cache;
  FetchLimits limits = testLimits();
  limits.http.totalTimeout = 2s;
  CurlWebFetch fetch(cache.path(), limits);
  auto request = fetch.getTexture(server.url("/drip"));
  await(*request);
  EXPECT_EQ(request->result(), WebResult::ConnectionError);
  EXPECT_THAT(request->error(), HasSubstr("timed out"));
}

TEST(WebFetch, ReachabilityIsTheMachinesUntilARunSetsIt) {
  SceneFolder cache;
  CurlWebFetch fetch(cache.path());
  const NetworkReachability machine = fetch.reachability();
  for (NetworkReachability set :
       {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
        NetworkReachability::ReachableViaLocalAreaNetwork}) {
    fetch.overrideReachability(set);
    EXPECT_EQ(fetch.reachability(), set);
  }
  fetch.overrideReachability(std::nullopt);
  EXPECT_EQ(fetch.reachability(), machine);
}

}  // namespace
}  // namespace rodovia::test
