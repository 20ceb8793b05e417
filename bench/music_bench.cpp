// Loading a three-minute 192 kbit/s MP3 in the music player (its panel as City has it), from the
// pick to the clip on the radio (the copy into the cache folder, the audio request, its decode and
// the frames until the routine resumes), beside decoding the same file with libmpg123 directly, to
// the same format. The song is made once by tools/make_audio.py with lame.

#include <benchmark/benchmark.h>
#include <mpg123.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "app/RunServices.h"
#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "host/SoundSource.h"
#include "platform/files/HeadlessFilePicker.h"
#include "platform/net/CurlWebFetch.h"

extern char** environ;

namespace rodovia {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

[[noreturn]] void fail(const std::string& why) {
  std::cerr << "music_bench: " << why << "\n";
  std::exit(1);
}

// A scratch folder holding the song and the cache folder, removed at exit.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "rodovia-music-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) fail("cannot make a scratch folder");
    path_ = pattern;
    fs::create_directories(cache());
    makeSong();
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  fs::path song() const { return path_ / "long.mp3"; }
  fs::path cache() const { return path_ / "cache"; }

 private:
  void makeSong() const {
    std::vector<std::string> args{"python3",    RODOVIA_SOURCE_DIR "/tools/make_audio.py",
                                  "--seconds",  "180",
                                  "--kbps",     "192",
                                  "--channels", "2",
                                  "--out",      song().string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    int status = -1;
    if (posix_spawnp(&child, "python3", nullptr, nullptr, argv.data(), environ) == 0)
      waitpid(child, &status, 0);
    if (status != 0) fail("tools/make_audio.py could not make the song (is lame installed?)");
  }

  fs::path path_;
};

const Scratch& scratch() {
  static const Scratch made;
  return made;
}

struct HandleDeleter {
  void operator()(mpg123_handle* h) const { mpg123_delete(h); }
};

struct Decoded {
  std::vector<std::int16_t> samples;
  long rate = 0;
  int channels = 0;
};

// The direct decode: open the file, allow 16-bit output at the song's own rate and channels, as
// the game's decoder does, read it all.
Decoded decodeDirectly(const fs::path& file) {
  int error = MPG123_OK;
  std::unique_ptr<mpg123_handle, HandleDeleter> handle(mpg123_new(nullptr, &error));
  mpg123_handle* h = handle.get();
  if (h == nullptr || mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0) != 0 ||
      mpg123_format_none(h) != MPG123_OK)
    fail("libmpg123 cannot start");
  const long* rates = nullptr;
  std::size_t count = 0;
  mpg123_rates(&rates, &count);
  for (std::size_t i = 0; i < count; ++i)
    if (mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK)
      fail("libmpg123 refuses 16-bit output");
  if (mpg123_open(h, file.c_str()) != MPG123_OK) fail("libmpg123 cannot open " + file.string());
  Decoded out;
  std::vector<std::int16_t>& samples = out.samples;
  std::vector<std::int16_t> buffer(32 * 1024);
  while (true) {
    std::size_t bytes = 0;
    const int rc = mpg123_read(h, buffer.data(), buffer.size() * sizeof(std::int16_t), &bytes);
    samples.insert(samples.end(), buffer.begin(),
                   buffer.begin() + static_cast<std::ptrdiff_t>(bytes / sizeof(std::int16_t)));
    if (rc == MPG123_DONE) break;
    if (rc == MPG123_NEW_FORMAT) {
      int encoding = 0;
      mpg123_getformat(h, &out.rate, &out.channels, &encoding);
    } else if (rc != MPG123_OK) {
      fail("libmpg123 stopped decoding");
    }
  }
  mpg123_close(h);
  if (out.rate <= 0 || out.channels <= 0) fail("libmpg123 gave no format");
  return out;
}

void BM_DirectDecode(benchmark::State& state) {
  const fs::path song = scratch().song();
  double seconds = 0;
  for (auto _ : state) {
    const Decoded decoded = decodeDirectly(song);
    seconds = static_cast<double>(decoded.samples.size()) / static_cast<double>(decoded.channels) /
              static_cast<double>(decoded.rate);
    benchmark::DoNotOptimize(decoded.samples.data());
  }
  state.counters["seconds_of_audio"] = seconds;
}
BENCHMARK(BM_DirectDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

// The audio request alone, on a copy already in the cache folder: what the load costs beyond
// the copy and the frames.
void BM_AudioRequest(benchmark::State& state) {
  const fs::path copy = scratch().cache() / "music.mp3";
  fs::copy_file(scratch().song(), copy, fs::copy_options::overwrite_existing);
  CurlWebFetch fetch(scratch().cache());
  for (auto _ : state) {
    auto request = fetch.getAudioClip("file://" + copy.string(), AudioType::Mpeg);
    if (!request->waitUntil(std::chrono::steady_clock::now() + 60s) ||
        request->result() != WebResult::Success)
      fail("the audio request failed: " + request->error());
  }
}
BENCHMARK(BM_AudioRequest)->Unit(benchmark::kMillisecond)->UseRealTime();

// City's music panel, on its own: the rest of City would want an ad network.
constexpr const char* kPanel = R"({"objects": [{"name": "MusicPlayer",
  "components": [{"type": "AudioPlayer", "fields": {"audioSource": "MusicPlayer/Radio",
    "statusText": "MusicPlayer/Panel/Status", "playButton": "MusicPlayer/Panel/Play",
    "pauseButton": "MusicPlayer/Panel/Pause", "abrirMusica": "MusicPlayer/Panel/Open"}}],
  "children": [{"name": "Radio", "components": [{"type": "SoundSource"}]},
    {"name": "Panel", "children": [{"name": "Status", "components": [{"type": "UiText"}]},
      {"name": "Open", "components": [{"type": "UiButton",
        "onClick": ["MusicPlayer:AudioPlayer.abirMusicabotao"]}]},
      {"name": "Play", "components": [{"type": "UiButton"}]},
      {"name": "Pause", "components": [{"type": "UiButton"}]}]}]}]})";

// The panel with the headless picker and the real audio request.
class Player {
 public:
  Player() : runtime_(registry_, log_) {
    const fs::path assets = RODOVIA_SOURCE_DIR "/assets";
    runtime_.setPrefabs(SceneCatalogue(assets / "prefabs"));
    runtime_.setPictureReader(assetPictures(assets));
    Platform platform;
    platform.filePicker = &picker_;
    platform.web = &fetch_;
    platform.cacheFolder = scratch().cache().string();
    runtime_.setPlatform(platform);
    ParsedScene parsed = parseScene(kPanel, "panel", "Panel", registry_);
    if (!parsed.problems.empty()) fail(parsed.problems.front().text());
    if (!runtime_.replaceScene(parsed.document).empty()) fail("the panel does not link");
    runtime_.frame();
  }

  // Opens the picker and runs the frame in which its dialog appears.
  void open() {
    if (runtime_.click(runtime_.scene().find("MusicPlayer/Panel/Open")) !=
        Runtime::Click::Delivered)
      fail("the open button took no click");
    runtime_.frame();
  }
  // Picks the song and runs frames until the clip is on the radio.
  void load() {
    auto answer = picker_.pick({scratch().song().string()});
    runtime_.invoke(std::get<UiButton::Listener>(answer));
    if (runtime_.settle(60s) != 0) fail("the load did not finish");
  }
  std::shared_ptr<const AudioClip> loadedClip() {
    for (const LogLine& line : log_.take())
      if (line.error) fail(line.text);
    auto clip = runtime_.scene().find("MusicPlayer/Radio").getComponent<SoundSource>().clip();
    if (clip == nullptr) fail("no clip on the radio");
    return clip;
  }

 private:
  static Registry gameRegistry() {
    Registry out;
    addAllComponents(out);
    return out;
  }

  Registry registry_ = gameRegistry();
  GameLog log_;
  HeadlessFilePicker picker_{scratch().cache(), {}};
  CurlWebFetch fetch_{scratch().cache()};
  Runtime runtime_;
};

void BM_PlayerLoad(benchmark::State& state) {
  Player player;
  std::shared_ptr<const AudioClip> clip;
  for (auto _ : state) {
    state.PauseTiming();
    clip.reset();
    player.open();
    state.ResumeTiming();
    player.load();
    state.PauseTiming();
    clip = player.loadedClip();
    state.ResumeTiming();
  }
  state.counters["seconds_of_audio"] = clip->seconds();
  state.counters["clip_MiB"] =
      static_cast<double>(clip->samples.capacity() * sizeof(std::int16_t)) / (1 << 20);
}
BENCHMARK(BM_PlayerLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rodovia

BENCHMARK_MAIN();
