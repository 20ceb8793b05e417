// The window's sound out of the scene: which sources it hears (playing, enabled, on an active
// object) and from where on their clocks; the device SDL opens, SDL's dummy driver included, or
// one line on the error stream when the driver asked for is not there; and, through SDL's disk
// driver, the samples of a playing source written out and silence for a paused one.

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/SoundSource.h"
#include "sdl/SoundDevice.h"
#include "sound/SoundVoices.h"
#include "support/ScopedVariable.h"
#include "support/TestWorld.h"

namespace rodovia::sdl {
namespace {

using test::ScopedVariable;
using test::TestWorld;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kRadios = R"({"objects": [
  {"name": "Playing", "components": [{"type": "SoundSource"}]},
  {"name": "Paused", "components": [{"type": "SoundSource"}]},
  {"name": "Disabled", "components": [{"type": "SoundSource", "enabled": false}]},
  {"name": "Away", "active": false, "components": [{"type": "SoundSource"}]},
  {"name": "Bare", "components": [{"type": "SoundSource"}]}
]})";

// Ten seconds of 44.1 kHz mono, every sample `value`: longer than any test plays it.
std::shared_ptr<const AudioClip> steadyClip(std::int16_t value) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = 44100;
  clip->channels = 1;
  clip->samples.assign(441000, value);
  return clip;
}

struct Radios {
  Radios() {
    world.load(kRadios);
    for (const char* name : {"Playing", "Paused", "Disabled", "Away"}) {
      auto& source = world.component<SoundSource>(name);
      source.setClip(clip);
      source.play();
    }
    world.component<SoundSource>("Bare").play();  // no clip: nothing to play
    world.frames(3);
    world.component<SoundSource>("Paused").pause();
  }
  const TypeDescription* soundSource() const {
    return world.runtime.registry().find(SoundSource::typeName);
  }
  std::shared_ptr<const AudioClip> clip = steadyClip(1000);
  TestWorld world;
};

TEST(SoundDevice, TheScenesSourcesAreHeardWhileTheyPlayEnabledOnActiveObjects) {
  Radios radios;
  std::vector<sound::SoundVoice> voices;
  sound::gatherVoices(radios.world.scene(), radios.soundSource(), voices);
  ASSERT_EQ(voices.size(), 5u);
  struct Expected {
    const char* name;
    bool playing;
    double seconds;
  };
  const Expected expected[] = {
      {"Playing", true, 3.0 / 60.0}, {"Paused", false, 3.0 / 60.0},
      {"Disabled", false, 0.0},  // its clock holds: the source takes no frames
      {"Away", false, 0.0},          {"Bare", false, 0.0},
  };
  for (std::size_t i = 0; i < voices.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    const auto& source = radios.world.component<SoundSource>(expected[i].name);
    EXPECT_EQ(voices[i].source, reinterpret_cast<std::uintptr_t>(&source));
    EXPECT_EQ(voices[i].playing, expected[i].playing);
    EXPECT_NEAR(voices[i].seconds, expected[i].seconds, 1e-6);
    EXPECT_EQ(voices[i].clip, source.clip());
  }
  sound::gatherVoices(radios.world.scene(), nullptr, voices);
  EXPECT_THAT(voices, IsEmpty()) << "a registry without sound sources";
}

TEST(SoundDevice, TheDeviceOpensOnTheDriverAskedForOrOneLineSaysWhyNot) {
  struct Case {
    const char* name;
    const char* driver;
    bool plays;
    const char* said;  // the error stream's one line, or nothing
  };
  const Case cases[] = {
      {"SDL's dummy driver", "dummy", true, nullptr},
      {"a driver that is not there", "nonexistent", false, "nonexistent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedVariable driver("SDL_AUDIODRIVER", c.driver);
    std::ostringstream err;
    Radios radios;
    {
      SoundDevice sound(err);
      EXPECT_EQ(sound.playing(), c.plays);
      sound.step(radios.world.runtime);  // silent or not, a frame goes by
      radios.world.frames(1);
    }
    const std::string said = err.str();
    if (c.said == nullptr) {
      EXPECT_THAT(said, IsEmpty());
    } else {
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      EXPECT_THAT(said, HasSubstr("rodovia play: no sound: "));
      EXPECT_THAT(said, HasSubstr(c.said));
      EXPECT_THAT(said, HasSubstr("the game plays on without it"));
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "let go of with the part";
  }
}

struct RemovedAtEnd {
  std::filesystem::path file;
  ~RemovedAtEnd() {
    std::error_code ec;
    std::filesystem::remove(file, ec);
  }
};

// The 16-bit samples SDL's disk driver has written so far.
std::vector<std::int16_t> written(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// Waits (up to a generous bound, for a loaded machine) until the disk driver has written
// `more` samples beyond `from`; returns the samples after `from`.
std::vector<std::int16_t> next(const std::filesystem::path& file, std::size_t from,
                               std::size_t more) {
  for (int wait = 0; wait < 1000; ++wait) {
    std::vector<std::int16_t> all = written(file);
    if (all.size() >= from + more)
      return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ADD_FAILURE() << "the disk driver wrote too little to " << file;
  return {};
}

TEST(SoundDevice, APlayingSourceIsWrittenOutAndAPausedOneIsSilent) {
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                     ("rodovia-sound-out-" + std::to_string(::getpid()) + ".raw");
  std::filesystem::remove(file);
  const RemovedAtEnd removed{file};
  const ScopedVariable driver("SDL_AUDIODRIVER", "disk");
  const ScopedVariable output("SDL_DISKAUDIOFILE", file.c_str());
  std::ostringstream err;
  Radios radios;
  SoundDevice sound(err);
  ASSERT_TRUE(sound.playing()) << err.str();
  sound.step(radios.world.runtime);

  // "Playing" plays: its steady samples on both channels, once the sound card reaches them.
  std::vector<std::int16_t> heard = next(file, 0, 8192);
  const auto loud = std::find(heard.begin(), heard.end(), 1000);
  ASSERT_NE(loud, heard.end()) << "never heard";
  EXPECT_TRUE(std::all_of(loud, heard.end(), [](std::int16_t s) { return s == 1000; }))
      << "no gap while it plays";

  // Paused: silence from the next mix on.
  radios.world.component<SoundSource>("Playing").pause();
  sound.step(radios.world.runtime);
  const std::size_t before = written(file).size();
  heard = next(file, before, 8192);
  const auto quiet = std::find(heard.begin(), heard.end(), 0);
  ASSERT_NE(quiet, heard.end()) << "never silent";
  EXPECT_TRUE(std::all_of(quiet, heard.end(), [](std::int16_t s) { return s == 0; }));
  EXPECT_THAT(err.str(), IsEmpty());
}

}  // namespace
}  // namespace rodovia::sdl
