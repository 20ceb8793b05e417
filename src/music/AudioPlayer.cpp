#include "music/AudioPlayer.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "host/FilePicker.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/WebFetch.h"

namespace rodovia {
namespace {

// "1:01.5", or "1:00:00.0" from an hour on: a length as a music player shows it.
std::string clockText(double seconds) {
  const long long tenths = std::llround(std::max(0.0, seconds) * 10);
  const long long hours = tenths / 36000;
  const long long minutes = tenths / 600 % 60;
  const long long whole = tenths / 10 % 60;
  char text[48];
  if (hours > 0)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%lld", hours, minutes, whole, tenths % 10);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld.%lld", minutes, whole, tenths % 10);
  return text;
}

// The song played on is only its start: say how long it is and where it stops.
std::string cutText(const AudioClip& clip) {
  const std::string cutAt = clockText(clip.seconds());
  const std::string length =
      clip.songSeconds > 0 ? clockText(clip.songSeconds) : "mais de " + cutAt;
  return "Arquivo de áudio longo demais: a música tem " + length + " e foi cortada em " + cutAt;
}

}  // namespace

void AudioPlayer::describe(Describer<AudioPlayer>& d) {
  d.field("audioSource", &AudioPlayer::audioSource).required();
  d.field("statusText", &AudioPlayer::statusText).required();
  d.field("playButton", &AudioPlayer::playButton).required();
  d.field("pauseButton", &AudioPlayer::pauseButton).required();
  d.field("abrirMusica", &AudioPlayer::abrirMusica).required();
  d.operation("OnLoadButtonClicked", &AudioPlayer::OnLoadButtonClicked);
  d.operation("abirMusicabotao", &AudioPlayer::abirMusicabotao);
}

void AudioPlayer::onCreate() {
  playButton->addListener(*this, "OnPlayButtonClicked", [this] { OnPlayButtonClicked(); });
  pauseButton->addListener(*this, "OnPauseButtonClicked", [this] { OnPauseButtonClicked(); });
}

void AudioPlayer::onFrame() {
  if (!audioLoaded) {
    statusText->text = "Nenhum arquivo de áudio carregado";
    return;
  }
  statusText->text = audioSource->isPlaying() ? "Reproduzindo" : "Pausado";
}

void AudioPlayer::OnLoadButtonClicked() {
  startRoutine("ShowLoadDialogRoutine", ShowLoadDialogRoutine());
}

void AudioPlayer::abirMusicabotao() {
  startRoutine("ShowLoadDialogRoutine", ShowLoadDialogRoutine());
  abrirMusica->interactable = true;
}

void AudioPlayer::OnPlayButtonClicked() {
  if (!audioLoaded) return;
  playButton->interactable = false;
  pauseButton->interactable = true;
  audioSource->play();
}

void AudioPlayer::OnPauseButtonClicked() {
  if (!audioLoaded) return;
  playButton->interactable = true;
  pauseButton->interactable = false;
  audioSource->pause();
}

Routine AudioPlayer::ShowLoadDialogRoutine() {
  auto context = std::make_shared<PickerContext>();
  context->owner = this;
  context->fileBrowserCanvasObject = services().instantiate(kFilePickerCanvas);
  context->fileBrowserCanvasObject.setName("FileBrowserCanvas");
  co_await nextFrame();

  FilePicker& picker = services().filePicker();
  picker.setFilters(true, {{"Arquivos de áudio MP3", {".mp3"}}});
  picker.setDefaultFilter(".wav");
  picker.setExcludedExtensions({".lnk", ".tmp", ".zip", ".rar", ".exe"});
  // A link named by the folder "Áudio" of the player's home, when there is one.
  picker.addQuickLink("", "Áudio", services().loadPicture("audio-icon"));
  LoadDialog dialog;
  dialog.onSuccess = [context](const std::vector<std::string>& paths) {
    context->owner->OnFilesChosen(*context, paths);
  };
  dialog.onCancel = [context] { OnCancelled(*context); };
  dialog.pickMode = PickMode::FilesAndFolders;
  dialog.allowMultiSelection = true;
  dialog.title = "Carregar Arquivos e Pastas";
  dialog.loadButtonText = "Selecionar";
  // While another dialog is open this one is refused, and the picker answers it with a cancel
  // at once: this opening's canvas goes then, as on any cancel.
  picker.showLoadDialog(*this, std::move(dialog));
}

void AudioPlayer::OnFilesChosen(PickerContext& context, const std::vector<std::string>& paths) {
  audioFilePath = paths.at(0);  // the picker passes at least one; the others are not used
  if (!services().filePicker().fileExists(audioFilePath)) {
    // The canvas of this opening stays.
    log().error("Arquivo de áudio não encontrado: " + audioFilePath);
    return;
  }
  startRoutine("LoadAudioClip", LoadAudioClip(audioFilePath));
  context.fileBrowserCanvasObject.destroy();
}

void AudioPlayer::OnCancelled(PickerContext& context) {
  context.fileBrowserCanvasObject.destroy();
}

Routine AudioPlayer::LoadAudioClip(std::string path) {
  const std::string cache = services().temporaryCachePath();
  // Whatever its name, the chosen file becomes the one cached copy and is read as MPEG audio.
  // The copy runs off the frame; a file larger than any song the player plays is refused
  // before it fills the cache.
  const std::unique_ptr<FileCopy> copy = services().filePicker().copyFile(
      path, cache + "/music.mp3", services().web().maxAudioFileBytes());
  co_await *copy;
  if (copy->result() == CopyResult::TooLarge) {
    log().error("Erro ao carregar o arquivo de áudio: " + copy->error());
    co_return;
  }
  if (copy->result() != CopyResult::Copied) throw std::runtime_error(copy->error());
  // Held by this frame: ending the routine, or destroying it with its owner, disposes of it.
  const std::unique_ptr<WebRequest> request =
      services().web().getAudioClip("file://" + cache + "/music.mp3", AudioType::Mpeg);
  co_await *request;

  // A file that does not decode counts as a failure too, so that an earlier clip stays.
  const WebResult result = request->result();
  if (result == WebResult::ConnectionError || result == WebResult::ProtocolError ||
      result == WebResult::DataProcessingError) {
    log().error("Erro ao carregar o arquivo de áudio: " + request->error());
    co_return;
  }
  const std::shared_ptr<const AudioClip> clip = request->audioClip();
  audioSource->setClip(clip);
  audioLoaded = true;
  log().info("Audio clip carregado com sucesso!");
  // A song longer than the decoder's bound plays only to the bound; the player is told.
  if (clip != nullptr && clip->cut) log().error(cutText(*clip));
  statusText->text = "Carregado";
  playButton->interactable = true;
  pauseButton->interactable = false;
}

}  // namespace rodovia
