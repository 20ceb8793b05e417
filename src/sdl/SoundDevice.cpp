#include "sdl/SoundDevice.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <span>
#include <system_error>

#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "host/SoundSource.h"
#include "sound/SoundVoices.h"

namespace rodovia::sdl {

bool soundDevicePresent() {
#ifdef __EMSCRIPTEN__
  return true;  // a page's sound is the browser's (Web Audio), always there
#endif
  std::error_code ec;
  if (std::filesystem::exists("/dev/snd", ec)) return true;
  if (const char* server = std::getenv("PULSE_SERVER"); server != nullptr && *server != '\0')
    return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return false;
  const std::filesystem::path folder(runtime);
  return std::filesystem::exists(folder / "pulse" / "native", ec) ||
         std::filesystem::exists(folder / "pipewire-0", ec);
}

SoundDevice::SoundDevice(std::ostream& err) {
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Rodovia");
  const char* named = SDL_getenv("SDL_AUDIODRIVER");
  std::string problem;
  if (named != nullptr && *named != '\0') {
    problem = open();
  } else {
    // A machine without a sound card or server (a build machine, a virtual screen) goes straight
    // to the dummy driver: asking the card drivers first only fills the error stream with their
    // libraries' complaints. Where there should be sound and there is none, the line says why.
    if (soundDevicePresent()) problem = open();
    if (device_ == 0) {
      SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
      const std::string dummy = open();
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // chosen for this device, not for SDL from now on
      if (problem.empty()) problem = dummy;
    }
  }
  if (!problem.empty())
    err << "rodovia play: no sound: " << problem << "; the game plays on without it\n";
}

SoundDevice::~SoundDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for a mix under way: the mixer outlives it
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SoundDevice::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kChannels;
  wanted.samples = 1024;  // about 23 ms a callback
  wanted.callback = &SoundDevice::fill;
  wanted.userdata = &mixer_;
  // No changes allowed: SDL converts our format to the card's, so the mixer's stays fixed.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) {
    std::string problem =
        std::string(SDL_GetCurrentAudioDriver() != nullptr ? SDL_GetCurrentAudioDriver()
                                                           : "SDL's audio") +
        ": " + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return problem;
  }
  device_ = device;
  SDL_PauseAudioDevice(device_, 0);  // devices open paused
  return {};
}

void SoundDevice::fill(void* mixer, std::uint8_t* stream, int bytes) {
  // SDL hands the buffer as bytes; the device was opened at 16-bit samples, suitably aligned.
  std::span<std::int16_t> out(reinterpret_cast<std::int16_t*>(stream),
                              static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
  static_cast<sound::SoundMixer*>(mixer)->mix(out);
}

void SoundDevice::step(Runtime& runtime) {
  if (device_ == 0) return;
  sound::gatherVoices(runtime.scene(), runtime.registry().find(SoundSource::typeName), voices_);
  mixer_.tell(voices_);
  // What came back from the mixer is let go here, on the game's thread.
  voices_.clear();
}

}  // namespace rodovia::sdl
