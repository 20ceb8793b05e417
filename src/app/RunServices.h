#pragma once
// The platform services of one run, headless or in the window: the preference store, in
// --data-dir or else in a folder of the run's own that is removed at its end, with the --pref
// values stored in it; and the house ad network, at the scripted pace or (in the window) its
// own, set up from adsConfigOf(options). A configuration that
// cannot be read is reported at error level and the run goes on without ads. The file picker is
// the one that scripts answer, or in free play the one the window's dialog answers; the cache
// folder is --cache-dir or the user's, and a run that cannot make it goes on without one.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Runtime.h"

namespace rodovia {

class AdNetworkControl;
class DialogFilePicker;
class HouseAds;
class Log;
class SqlitePrefs;
class WebFetch;
struct RunOptions;

// "KEY=VALUE" of --pref: the key and the value as a 32-bit float, or what is wrong with it.
std::variant<std::pair<std::string, float>, std::string> parsePref(std::string_view text);

// What a scene folder's game reads besides its scenes lies in folders beside it, whatever the
// working folder: its assets in "assets", its configuration in "config".
std::filesystem::path assetFolderBeside(const std::filesystem::path& scenes);
std::filesystem::path configFolderBeside(const std::filesystem::path& scenes);
// The house ad network's settings of a run: --ads-config, else config/ads.json beside the scenes.
std::filesystem::path adsConfigOf(const RunOptions& options);
// Reads pictures from `assets` by their path there ("pictures/audio-icon.png").
PictureReader assetPictures(const std::filesystem::path& assets);

class RunServices {
 public:
  // `log` must outlive the services. With `liveAds` the ad network keeps its own pace (the
  // window's), else the script's. With `playerPicks` the file picker's dialogs are the player's
  // to answer (the window's dialog), else the script's.
  RunServices(const RunOptions& options, Log& log, bool liveAds = false, bool playerPicks = false);
  ~RunServices();
  RunServices(const RunServices&) = delete;
  RunServices& operator=(const RunServices&) = delete;

  // The services for the runtime; `web` is the run's download service, kept apart (RunDownloads)
  // because it is set up from the cache folder these services chose.
  Platform platform(WebFetch* web = nullptr) const;
  // Null when the run has no ad network.
  AdNetworkControl* adNetwork() const;
  // The same network, for a front end that shows its ads; null when the run has none.
  HouseAds* houseAds() const { return ads_.get(); }
  // The run's file picker, for a front end that shows its dialogs.
  DialogFilePicker& filePicker() const { return *picker_; }

 private:
  // A folder of the run's own, removed with it.
  class ScratchFolder {
   public:
    explicit ScratchFolder(bool wanted);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    const std::string& error() const { return error_; }

   private:
    std::filesystem::path path_;
    std::string error_;
  };

  void setUpFilePicker(const RunOptions& options, Log& log, bool playerPicks);

  ScratchFolder scratch_;
  std::unique_ptr<SqlitePrefs> prefs_;
  std::unique_ptr<HouseAds> ads_;
  std::string cacheFolder_;
  std::unique_ptr<DialogFilePicker> picker_;
};

}  // namespace rodovia
