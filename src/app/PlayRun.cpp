#include "app/PlayRun.h"

#include <algorithm>
#include <iostream>
#include <ostream>

#include "app/SceneCheck.h"
#include "app/Session.h"
#include "frontend/FrameLoop.h"
#include "frontend/FrameStats.h"
#include "frontend/QualityStepDown.h"
#include "frontend/RecordingFile.h"
#include "frontend/SceneReload.h"
#include "frontend/SessionRecorder.h"
#include "platform/posix/UserFolders.h"
#include "render/WorldRenderer.h"
#include "sdl/SoundDevice.h"
#include "sdl/Window.h"
#include "ui/UiRenderer.h"
#include "ui/overlays/AdOverlay.h"
#include "ui/overlays/FilePickerDialog.h"
#include "ui/overlays/StatsOverlay.h"

#ifdef __EMSCRIPTEN__
#include "page/PageFileChooser.h"
#endif

namespace rodovia {
namespace {

// The level the window starts at unless --quality names one: "Médio", which most devices draw
// within a frame's time; free play then steps down from there while it does not.
constexpr int kStartQuality = 2;

frontend::FrameLoopOptions loopOptions(const PlayOptions& options, bool scripted,
                                       FramePacing pacing,
                                       std::unique_ptr<frontend::RecordingFile> record) {
  frontend::FrameLoopOptions looping;
  looping.scripted = scripted;
  looping.screenshot = options.screenshot;
  looping.uiRects = options.uiRects;
  looping.stats = options.stats;
  looping.hideUi = options.hideUi;
  looping.record = std::move(record);
  // A playback needs the level the session kept to.
  if (options.run.quality)
    looping.recordArguments = "--quality " + std::to_string(*options.run.quality);
  looping.paced = !options.unpaced && pacing == FramePacing::Own;
  return looping;
}

}  // namespace

// In the order they are made, and gone in reverse: the session outlives the window, and the
// window the frame loop that draws on it.
struct PlayRun::Parts {
  Parts(std::unique_ptr<Session> s, const PlayOptions& options, bool scripted, FramePacing pacing,
        std::unique_ptr<frontend::RecordingFile> record, std::ostream& errors)
      : err(errors),
        session(std::move(s)),
        window("Rodovia", options.width, options.height),
        loop(session->runtime(), window, render::makeGlWorldRenderer(), ui::makeGlUiRenderer(),
             loopOptions(options, scripted, pacing, std::move(record))),
        summary(options.summary),
        scriptPlaying(scripted),
        // After a script, only the frames asked for; without one, until the window is closed.
        framesLeft(scripted ? std::optional<std::int64_t>(options.run.frames.value_or(0))
                            : options.run.frames) {}

  std::ostream& err;
  std::unique_ptr<Session> session;
  sdl::Window window;
  frontend::FrameLoop loop;
  bool summary;
  bool scriptPlaying;
  std::optional<std::int64_t> framesLeft;
};

PlayRun::PlayRun(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
PlayRun::~PlayRun() = default;

std::variant<std::unique_ptr<PlayRun>, int> PlayRun::open(const PlayOptions& options,
                                                          const Registry& registry,
                                                          std::ostream& err, FramePacing pacing) {
  RunOptions run = options.run;
  if (run.dataDir.empty()) {
    if (const auto folder = userDataFolder()) {
      run.dataDir = folder->string();
    } else {
      reporting(err) << "rodovia play: neither XDG_DATA_HOME nor HOME names an absolute folder, "
                        "so nothing this run stores outlives it; give --data-dir\n";
    }
  }
  const bool scripted = !run.script.empty();
  const bool qualityChosen = run.quality.has_value();
  if (!qualityChosen) run.quality = kStartQuality;
  if (scripted && !options.record.empty()) {
    reporting(err) << "rodovia play: --record writes down what a player does; a script plays "
                      "by itself, so give one of --record and --script\n";
    return 2;
  }
  // A script plays the ad network, answers the file picker and records the web pages the game
  // opens, as in a headless run; the player on their own gets the network's own pace, the
  // picker's dialog and the system's browser.
  auto opened = Session::open(run, registry, err, {"play", !scripted, !scripted, !scripted});
  if (const int* status = std::get_if<int>(&opened)) return *status;

  // The recording's file is made now, before anything is played: a session that could not be
  // kept is not started.
  std::unique_ptr<frontend::RecordingFile> record;
  if (!options.record.empty()) {
    auto file = frontend::RecordingFile::open(options.record);
    if (const auto* problem = std::get_if<std::string>(&file)) {
      reporting(err) << "rodovia play: " << *problem << "\n";
      return 2;
    }
    record = std::get<std::unique_ptr<frontend::RecordingFile>>(std::move(file));
  }
  std::unique_ptr<Parts> parts;
  try {
    parts = std::make_unique<Parts>(std::get<std::unique_ptr<Session>>(std::move(opened)), options,
                                    scripted, pacing, std::move(record), err);
  } catch (const sdl::WindowError& e) {
    reporting(err) << "rodovia play: no window to play in: " << e.what() << "\n";
    return 2;
  }
  Session& session = *parts->session;
  frontend::FrameLoop& player = parts->loop;
  if (const frontend::SessionRecorder* recorder = player.recorder();
      recorder != nullptr && !recorder->problem().empty()) {
    reporting(err) << "rodovia play: " << recorder->problem() << "\n";
    return 2;
  }
  // First, so that the dialogs and the ads lie over the problems of a reload.
  if (options.watch) {
    const std::filesystem::path assets = assetFolderBeside(run.scenes);
    player.add(std::make_unique<frontend::SceneReload>(
        session.runtime(),
        [&registry, assets](const SceneDocument& document, std::vector<Problem>& warnings) {
          return checkDocument(document, assets, registry, warnings);
        }));
  }
  if (!scripted) {
#ifdef __EMSCRIPTEN__
    // A page's own file chooser: the files on the phone rather than the page's file system.
    auto dialog = std::make_unique<page::PageFileChooser>(session.filePicker());
#else
    auto dialog = std::make_unique<ui::FilePickerDialog>(session.runtime(), session.filePicker(),
                                                         player.uiPictures());
#endif
    if (frontend::SessionRecorder* recorder = player.recorder())
      dialog->watch(recorder->pickerWatch());
    player.add(std::move(dialog));
  }
  // The ads, over the game and its dialogs; in free play the player closes them.
  if (HouseAds* ads = session.houseAds()) {
    if (frontend::SessionRecorder* recorder = player.recorder())
      ads->watchDeliveries(recorder->adsWatch());
    player.add(std::make_unique<ui::AdOverlay>(*ads, !scripted));
  }
  player.add(std::make_unique<sdl::SoundDevice>(reporting(err)));
  player.add(
      std::make_unique<ui::StatsOverlay>([&stats = player.stats()] { return stats.recent(); }));
  // A script's frames are the script's: only free play finds its level by itself.
  if (!scripted && !qualityChosen) {
    auto stepDown = std::make_unique<frontend::QualityStepDown>(player.stats(), reporting(err));
    if (frontend::SessionRecorder* recorder = player.recorder())
      stepDown->watch(recorder->qualityWatch());
    player.add(std::move(stepDown));
  }
  session.startScript();
  player.restartClock();
  return std::make_unique<PlayRun>(std::move(parts));
}

bool PlayRun::frame() {
  Parts& p = *parts_;
  if (p.scriptPlaying) {
    if (p.session->advanceScript()) return true;
    p.scriptPlaying = false;
    p.loop.restartClock();
  }
  if (!p.loop.playing() || p.framesLeft == 0) return false;
  p.session->runtime().frame();
  if (p.framesLeft) --*p.framesLeft;
  return true;
}

int PlayRun::finish() {
  Parts& p = *parts_;
  const int status = p.loop.finish(std::cout, reporting(p.err)) ? 0 : 2;
  return std::max(status, p.session->finish(p.summary));
}

}  // namespace rodovia
