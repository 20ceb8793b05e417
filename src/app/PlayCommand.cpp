// `rodovia play`: the desktop player on the same set-up as `run`.

#include "app/PlayCommand.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <memory>
#include <ostream>

#include "app/SceneCheck.h"
#include "app/Session.h"
#include "desktop/AdPart.h"
#include "desktop/FilePickerDialog.h"
#include "desktop/Player.h"
#include "desktop/ReloadPart.h"
#include "desktop/SessionRecorder.h"
#include "desktop/Shaders.h"
#include "desktop/SoundOut.h"
#include "desktop/StatsOverlay.h"
#include "desktop/Window.h"
#include "platform/UserFolders.h"

namespace rodovia {
namespace {

int play(const PlayOptions& options, const Registry& registry, std::ostream& err) {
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
  Session& session = *std::get<std::unique_ptr<Session>>(opened);

  desktop::PlayerOptions window;
  window.width = options.width;
  window.height = options.height;
  window.scripted = scripted;
  window.screenshot = options.screenshot;
  window.uiRects = options.uiRects;
  window.stats = options.stats;
  window.hideUi = options.hideUi;
  window.record = options.record;
  window.paced = !options.unpaced;
  int status = 0;
  {
    desktop::Player player(session.runtime(), window);
    // First, so that the dialogs and the ads lie over the problems of a reload.
    if (options.watch) {
      const std::filesystem::path assets = assetFolderBeside(run.scenes);
      player.add(std::make_unique<desktop::ReloadPart>(
          session.runtime(),
          [&registry, assets](const SceneDocument& document, std::vector<Problem>& warnings) {
            return checkDocument(document, assets, registry, warnings);
          }));
    }
    if (!scripted) {
      auto dialog =
          std::make_unique<desktop::FilePickerDialog>(session.runtime(), session.filePicker());
      if (desktop::SessionRecorder* recorder = player.recorder())
        dialog->watch(recorder->pickerWatch());
      player.add(std::move(dialog));
    }
    // The ads, over the game and its dialogs; in free play the player closes them.
    if (HouseAds* ads = session.houseAds()) {
      if (desktop::SessionRecorder* recorder = player.recorder())
        ads->watchDeliveries(recorder->adsWatch());
      player.add(std::make_unique<desktop::AdPart>(*ads, !scripted));
    }
    player.add(std::make_unique<desktop::SoundOut>(reporting(err)));
    player.add(std::make_unique<desktop::StatsOverlay>(player.stats()));
    session.playScript();
    // After a script, only the frames asked for; without one, until the window is closed.
    player.play(scripted ? std::optional<std::int64_t>(run.frames.value_or(0)) : run.frames);
    if (!player.finish(std::cout, err)) status = 2;
  }
  return std::max(status, session.finish(options.summary));
}

}  // namespace

std::optional<std::pair<int, int>> parseWindowSize(std::string_view text) {
  constexpr int kLargest = 16384;
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  int size[2] = {0, 0};
  const std::string_view parts[2] = {text.substr(0, x), text.substr(x + 1)};
  for (int k = 0; k < 2; ++k) {
    const char* end = parts[k].data() + parts[k].size();
    const auto [stop, ec] = std::from_chars(parts[k].data(), end, size[k]);
    if (parts[k].empty() || ec != std::errc() || stop != end || size[k] < 1 || size[k] > kLargest)
      return std::nullopt;
  }
  return std::pair{size[0], size[1]};
}

int playCommand(const PlayOptions& options, const Registry& registry, std::ostream& err) {
  try {
    return play(options, registry, err);
  } catch (const desktop::WindowError& e) {
    reporting(err) << "rodovia play: no window to play in: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    reporting(err) << "rodovia play: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace rodovia
