// URL_texture0 starts a download routine in every frame in which its field holds text. This
// soak runs 36 000 frames (ten minutes at 60 frames a second) with the URL of a skin in the
// field, served from assets/skins on 127.0.0.1, and reports how many transfers were started,
// the resident memory along the way, and how many textures and routines are left once the field
// is closed and what was under way has finished. The argument paces the frames, in milliseconds
// between their starts: 0 plays them as fast as the machine goes, so a transfer spans many
// frames; 1 gives each transfer about a frame, as a slow phone on a fast network would see it.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "app/GameComponents.h"
#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "host/Ui.h"
#include "platform/CurlWebFetch.h"
#include "platform/FolderServer.h"

namespace rodovia {
namespace {

constexpr int kFrames = 36'000;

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

void BM_UrlTexture0Soak(benchmark::State& state) {
  const auto pace = std::chrono::milliseconds(state.range(0));
  for (auto _ : state) {
    FolderServer server(RODOVIA_SOURCE_DIR "/assets/skins", 0);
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
    field.getComponent<UiInputField>().text =
        "http://127.0.0.1:" + std::to_string(server.port()) + "/skin.png";

    double residentAfterWarmUp = 0, residentMost = 0;
    auto next = std::chrono::steady_clock::now();
    for (int frame = 1; frame <= kFrames; ++frame) {
      if (pace.count() > 0) {
        next += pace;
        std::this_thread::sleep_until(next);
      }
      runtime.frame();
      if (frame % 1000 == 0) {
        const double now = residentMiB();
        if (frame == 1000) residentAfterWarmUp = now;
        residentMost = std::max(residentMost, now);
        log.take();  // the recorder keeps lines until taken
      }
    }
    const std::size_t routinesAtEnd = runtime.scene().routines().count();
    // Close the field's component and let what is under way finish.
    runtime.scene().find("Live").setActive(false);
    for (int i = 0; i < 100 && runtime.scene().routines().count() > 0; ++i)
      if (runtime.settle(std::chrono::seconds(30)) == 0) runtime.frame();
    for (const LogLine& line : log.take())
      if (line.error) fail("the game logged an error: " + line.text);

    state.counters["frames"] = kFrames;
    state.counters["transfers_started"] = static_cast<double>(web.transfersStarted());
    state.counters["textures_made"] = static_cast<double>(runtime.textures().created);
    state.counters["routines_at_frame_36000"] = static_cast<double>(routinesAtEnd);
    state.counters["textures_left"] = static_cast<double>(runtime.textures().live);
    state.counters["routines_left"] = static_cast<double>(runtime.scene().routines().count());
    state.counters["rss_MiB_at_frame_1000"] = residentAfterWarmUp;
    state.counters["rss_MiB_most_after"] = residentMost;
    state.counters["peak_rss_MiB"] = peakResidentMiB();
    const auto& texture = runtime.scene().material("Skin")->mainTexture;
    if (texture == nullptr || texture->width() != 64) fail("the skin never reached the material");
  }
}
BENCHMARK(BM_UrlTexture0Soak)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rodovia

BENCHMARK_MAIN();
