#include "music/AudioPlayer.h"

#include <utility>

#include "host/FilePicker.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/WebFetch.h"

namespace rodovia {

void AudioPlayer::describe(Describer<AudioPlayer>& d) {
  d.field("audioSource", &AudioPlayer::audioSource).required();
  d.field("statusText", &AudioPlayer::statusText).required();
  d.field("playButton", &AudioPlayer::playButton).required();
  d.field("pauseButton", &AudioPlayer::pauseButton).required();
  d.field("abrirMusica", &AudioPlayer::abrirMusica);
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
  services().filePicker().copyFile(path, cache + "/music.mp3");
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
  audioSource->setClip(request->audioClip());
  audioLoaded = true;
  log().info("Audio clip carregado com sucesso!");
  statusText->text = "Carregado";
  playButton->interactable = true;
  pauseButton->interactable = false;
}

}  // namespace rodovia
