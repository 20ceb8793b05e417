// URL_texture0 starts a download routine in every frame in which its field holds text. Two
// soaks:
// - BM_UrlTexture0Soak runs 36 000 frames (ten minutes at 60 frames a second) with the URL of a
//   skin served from assets/skins on 127.0.0.1. The argument paces the frames, in milliseconds
//   between their starts: 0 plays them as fast as the machine goes, so a transfer spans many
//   frames; 1 gives each transfer about a frame, as a slow phone on a fast network would see it.
// - BM_UrlTexture0SlowServer runs 100 000 frames as fast as they go against a server that sends
//   the skin at 1.5 KB/s (argument 1), just above the lowest speed a transfer may keep, or at
//   once (argument 0): every frame's routine then finds the one slow transfer on its way. What
//   waits must not grow with the frames, nor the frame's cost.
// Each reports how many transfers were started, the routines waiting at the last frame, the
// resident memory along the way, and how many textures and routines are left once the field
// is closed and what was under way has finished.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

#include <httplib.h>

#include "app/GameComponents.h"
#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "host/Ui.h"
#include "platform/net/CurlWebFetch.h"
#include "platform/server/FolderServer.h"

namespace rodovia {
namespace {

constexpr const char* kScene = R"({"materials": {"Skin": {}}, "objects": [
  {"name": "Field", "components": [{"type": "UiInputField"}]},
  {"name": "Live", "components": [
    {"type": "URL_texture0", "fields": {"Field": "Field", "Mat": "Skin"}}]},
  {"name": "Trailer", "components": [{"type": "Renderer", "fields": {"material": "Skin"}}]}]})";

// Resident memory now, in MiB, from /proc.
double residentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double peakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}

[[noreturn]] void fail(const std::string& why) {
  std::cerr << "skin_soak_bench: " << why << "\n";
  std::exit(1);
}

// The skin, followed by padding that the decoder never reads, sent `bytesPerSecond` at a time
// (0: at once) on 127.0.0.1.
class SlowServer {
 public:
  explicit SlowServer(int bytesPerSecond) {
    std::ifstream in(RODOVIA_SOURCE_DIR "/assets/skins/skin.png", std::ios::binary);
    body_.assign(std::istreambuf_iterator<char>(in), {});
    if (body_.empty()) fail("no assets/skins/skin.png");
    body_.resize(45'000, '\0');  // 30 s at 1.5 KB/s
    server_.Get("/skin.png", [this, bytesPerSecond](const httplib::Request&,
                                                    httplib::Response& res) {
      res.set_content_provider(
          body_.size(), "image/png",
          [this, bytesPerSecond](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            const std::size_t piece =
                bytesPerSecond > 0 ? std::min<std::size_t>(length, bytesPerSecond / 10) : length;
            if (bytesPerSecond > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return !stopping_ && sink.write(body_.data() + offset, piece);
          });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~SlowServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/skin.png"; }

 private:
  std::string body_;
  std::atomic<bool> stopping_{false};
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// `frames` frames of URL_texture0 with `url` in its field, `pace` apart; then the field closed
// and what was under way finished.
void soak(benchmark::State& state, const std::string& url, int frames,
          std::chrono::milliseconds pace) {
  CurlWebFetch web({});
  web.overrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  Registry registry;
  addAllComponents(registry);
  GameLog log;
  Runtime runtime(registry, log);
  Platform platform;
  platform.web = &web;
  runtime.setPlatform(platform);
  ParsedScene parsed = parseScene(kScene, "Soak.json", "Soak", registry);
  if (!parsed.problems.empty()) fail(parsed.problems[0].text());
  runtime.replaceScene(parsed.document);
  SceneObject field = runtime.scene().find("Field");
  field.getComponent<UiInputField>().text = url;

  double residentAfterWarmUp = 0, residentMost = 0;
  std::size_t routinesMost = 0;
  auto next = std::chrono::steady_clock::now();
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 1; frame <= frames; ++frame) {
    if (pace.count() > 0) {
      next += pace;
      std::this_thread::sleep_until(next);
    }
    runtime.frame();
    routinesMost = std::max(routinesMost, runtime.scene().routines().count());
    if (frame % 1000 == 0) {
      const double now = residentMiB();
      if (frame == 1000) residentAfterWarmUp = now;
      residentMost = std::max(residentMost, now);
      log.take();  // the recorder keeps lines until taken
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.SetIterationTime(seconds);
  const std::size_t routinesAtEnd = runtime.scene().routines().count();
  // Close the field's component and let what is under way finish.
  runtime.scene().find("Live").setActive(false);
  for (int i = 0; i < 100 && runtime.scene().routines().count() > 0; ++i)
    if (runtime.settle(std::chrono::seconds(60)) == 0) runtime.frame();
  for (const LogLine& line : log.take())
    if (line.error) fail("the game logged an error: " + line.text);

  state.counters["frames"] = frames;
  state.counters["transfers_started"] = static_cast<double>(web.transfersStarted());
  state.counters["textures_made"] = static_cast<double>(runtime.textures().created);
  state.counters["routines_most"] = static_cast<double>(routinesMost);
  state.counters["routines_at_last_frame"] = static_cast<double>(routinesAtEnd);
  state.counters["textures_left"] = static_cast<double>(runtime.textures().live);
  state.counters["routines_left"] = static_cast<double>(runtime.scene().routines().count());
  state.counters["rss_MiB_at_frame_1000"] = residentAfterWarmUp;
  state.counters["rss_MiB_most_after"] = residentMost;
  state.counters["peak_rss_MiB"] = peakResidentMiB();
  const auto& texture = runtime.scene().material("Skin")->mainTexture;
  if (texture == nullptr || texture->width() != 64) fail("the skin never reached the material");
}

void BM_UrlTexture0Soak(benchmark::State& state) {
  for (auto _ : state) {
    FolderServer server(RODOVIA_SOURCE_DIR "/assets/skins", 0);
    soak(state, "http://127.0.0.1:" + std::to_string(server.port()) + "/skin.png", 36'000,
         std::chrono::milliseconds(state.range(0)));
  }
}
BENCHMARK(BM_UrlTexture0Soak)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_UrlTexture0SlowServer(benchmark::State& state) {
  for (auto _ : state) {
    SlowServer server(state.range(0) != 0 ? 1500 : 0);
    soak(state, server.url(), 100'000, std::chrono::milliseconds(0));
  }
}
BENCHMARK(BM_UrlTexture0SlowServer)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rodovia

BENCHMARK_MAIN();
