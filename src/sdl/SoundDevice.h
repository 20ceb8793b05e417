#pragma once
// The window's sound: an SDL audio device that plays every playing SoundSource of the scene from
// its playback clock (SoundMixer). Each frame the part reads the scene's sources and tells the
// mixer; SDL's own thread mixes from what it was told and never touches the scene.
//
// The device is SDL's choice of driver; where there is no sound card or server, or it cannot
// open one, SDL's dummy driver, which takes the samples in real time and drops them, so the
// mixing goes on the same. A driver the user names in SDL_AUDIODRIVER is the one used. When
// sound was to be heard and cannot be (the named driver, or the card, does not open, or not
// even the dummy does), one line on the error stream says why and the game plays on.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "frontend/FrameTask.h"
#include "sound/SoundMixer.h"

namespace rodovia::sdl {

// Whether this machine has a sound card (ALSA's devices) or a sound server (PulseAudio's or
// PipeWire's socket) that a driver could play through.
bool soundDevicePresent();

class SoundDevice : public frontend::FrameTask {
 public:
  // What the device is opened at; SDL converts it to what the sound card takes.
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  explicit SoundDevice(std::ostream& err);
  ~SoundDevice() override;
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // Whether a device plays (the dummy driver's included).
  bool playing() const { return device_ != 0; }

  void step(Runtime& runtime) override;

 private:
  // Opens a device on SDL's audio driver of the moment; the reason when it cannot.
  std::string open();
  static void fill(void* mixer, std::uint8_t* stream, int bytes);

  sound::SoundMixer mixer_{kRate,
                           kChannels};  // before the device: it outlives the thread that mixes
  std::uint32_t device_ = 0;            // SDL_AudioDeviceID; 0 when none is open
  std::vector<sound::SoundVoice> voices_;
};

}  // namespace rodovia::sdl
