#pragma once
// The music player: the player chooses an audio file on the device through the file picker; it
// is copied into the cache folder as "music.mp3" (off the frame, and only when it is no larger
// than the longest song played could take), fetched from there as MPEG audio and handed to
// the sound source. A play and a pause button control playback, and the status line shows every
// frame whether a clip is loaded and whether it plays.

#include <memory>
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Describe.h"
#include "host/Routine.h"
#include "host/SoundSource.h"
#include "host/Ui.h"
#include "host/UiButton.h"

namespace rodovia {

class AudioPlayer : public Component {
 public:
  static constexpr const char* typeName = "AudioPlayer";
  static void describe(Describer<AudioPlayer>& d);

  Ref<SoundSource> audioSource;  // plays the loaded clip
  Ref<UiText> statusText;        // the status line
  Ref<UiButton> playButton;
  Ref<UiButton> pauseButton;
  Ref<UiButton> abrirMusica;  // the open-music button; abirMusicabotao makes it interactable

  // Wires the play and pause buttons, in that order.
  void onCreate() override;
  // Refreshes the status line.
  void onFrame() override;

  // Opens the picker: a canvas now, the dialog in the next frame.
  void OnLoadButtonClicked();
  // The same, then makes abrirMusica interactable.
  void abirMusicabotao();

 private:
  // One opening of the picker, shared by its two callbacks.
  struct PickerContext {
    AudioPlayer* owner = nullptr;
    SceneObject fileBrowserCanvasObject;
  };

  void OnPlayButtonClicked();
  void OnPauseButtonClicked();
  Routine ShowLoadDialogRoutine();
  Routine LoadAudioClip(std::string path);
  void OnFilesChosen(PickerContext& context, const std::vector<std::string>& paths);
  static void OnCancelled(PickerContext& context);

  std::string audioFilePath;  // the first path of the last confirmed pick
  bool audioLoaded = false;   // true from the first successful load on
};

}  // namespace rodovia
