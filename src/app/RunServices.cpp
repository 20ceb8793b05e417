#include "app/RunServices.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "app/Commands.h"
#include "host/FloatText.h"
#include "host/Log.h"
#include "platform/ads/HouseAds.h"
#include "platform/files/CacheFolder.h"
#include "platform/files/HeadlessFilePicker.h"
#include "platform/media/PictureDecoder.h"
#include "platform/posix/UserFolders.h"
#include "platform/prefs/SqlitePrefs.h"

namespace rodovia {

std::variant<std::pair<std::string, float>, std::string> parsePref(std::string_view text) {
  const std::size_t equals = text.find('=');
  const std::string problem = "--pref expects KEY=NUMBER, found \"" + std::string(text) + "\"";
  if (equals == std::string_view::npos || equals == 0) return problem;
  const std::string_view number = text.substr(equals + 1);
  const std::optional<float> value = readFloat(number);
  if (!value || !std::isfinite(*value)) return problem;
  return std::pair{std::string(text.substr(0, equals)), *value};
}

namespace {

std::filesystem::path folderBeside(const std::filesystem::path& scenes, const char* name) {
  std::filesystem::path folder = scenes.lexically_normal();
  if (!folder.has_filename()) folder = folder.parent_path();  // "scenes/" is "scenes"
  return folder.parent_path() / name;
}

}  // namespace

std::filesystem::path assetFolderBeside(const std::filesystem::path& scenes) {
  return folderBeside(scenes, "assets");
}

std::filesystem::path configFolderBeside(const std::filesystem::path& scenes) {
  return folderBeside(scenes, "config");
}

std::filesystem::path adsConfigOf(const RunOptions& options) {
  if (!options.adsConfig.empty()) return options.adsConfig;
  return configFolderBeside(options.scenes) / "ads.json";
}

PictureReader assetPictures(const std::filesystem::path& assets) {
  // The folder is captured by value because the reader can outlive the caller's path.
  return [assets](const std::string& path) { return readPictureFile(assets / path); };
}

RunServices::ScratchFolder::ScratchFolder(bool wanted) {
  if (!wanted) return;
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) {
    error_ = ec.message();
    return;
  }
  // mkdtemp replaces the X's in place, so it needs a writable string. The path is kept only after
  // success, so the destructor removes nothing but a folder made here.
  std::string pattern = (temp / "rodovia-run-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    error_ = std::error_code(errno, std::generic_category()).message();
    return;
  }
  path_ = pattern;
}

RunServices::ScratchFolder::~ScratchFolder() {
  // The error_code overload reports a failed removal through ec, which is ignored, instead of
  // throwing a filesystem error from a destructor.
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

RunServices::RunServices(const RunOptions& options, Log& log, bool liveAds, bool playerPicks)
    : scratch_(options.dataDir.empty()) {
  // The configuration is read before anything is written: whatever it holds, the run goes on.
  auto settings = readHouseAdsConfig(adsConfigOf(options));
  if (!options.dataDir.empty()) {
    prefs_ = std::make_unique<SqlitePrefs>(options.dataDir, log);
  } else if (!scratch_.path().empty()) {
    prefs_ = std::make_unique<SqlitePrefs>(scratch_.path(), log);
  } else {
    log.error("cannot make a data folder for this run: " + scratch_.error() +
              "; preferences are kept in memory for this run");
    prefs_ = std::make_unique<SqlitePrefs>(SqlitePrefs::InMemory{});
  }
  for (const std::string& pref : options.prefs) {
    const auto parsed = parsePref(pref);
    if (const auto* value = std::get_if<std::pair<std::string, float>>(&parsed))
      prefs_->setFloat(value->first, value->second);
  }
  setUpFilePicker(options, log, playerPicks);

  if (auto* problem = std::get_if<std::string>(&settings)) {
    log.error(*problem + "; the game runs without ads");
    return;
  }
  ads_ = std::make_unique<HouseAds>(std::get<HouseAdsSettings>(std::move(settings)), log,
                                    liveAds ? HouseAds::Pace::OnScreen : HouseAds::Pace::Scripted);
}

// Members are destroyed in reverse order of declaration, so the preference store is gone before
// the scratch folder that holds its files is removed. Keep scratch_ declared first.
RunServices::~RunServices() = default;

void RunServices::setUpFilePicker(const RunOptions& options, Log& log, bool playerPicks) {
  const auto wanted = options.cacheDir.empty()
                          ? userCacheFolder()
                          : std::optional<std::filesystem::path>(options.cacheDir);
  // Either failure leaves cacheFolder_ empty, and the picker below is still built with that empty
  // value.
  if (!wanted) {
    log.error(
        "no cache folder: neither XDG_CACHE_HOME nor HOME names an absolute folder; give "
        "--cache-dir");
  } else if (CacheFolderResult cache = prepareCacheFolder(*wanted); !cache.error.empty()) {
    log.error("cannot make the cache folder " + cache.error);
  } else {
    cacheFolder_ = cache.folder.string();
  }
  const char* home = std::getenv("HOME");
  // A HOME that is unset or not absolute gives an empty path: "/home/me" is used, "home/me" is
  // not.
  const std::filesystem::path homeFolder =
      home != nullptr && *home == '/' ? home : std::filesystem::path();
  if (playerPicks)
    picker_ = std::make_unique<DialogFilePicker>(cacheFolder_, homeFolder);
  else
    picker_ = std::make_unique<HeadlessFilePicker>(cacheFolder_, homeFolder);
}

// The pointers stay owned by this object, which must outlive whatever uses the result. The ads
// pointer is null when the ad settings could not be read.
Platform RunServices::platform(WebFetch* web) const {
  Platform p;
  p.web = web;
  p.prefs = prefs_.get();
  p.ads = ads_.get();
  p.filePicker = picker_.get();
  p.cacheFolder = cacheFolder_;
  return p;
}

AdNetworkControl* RunServices::adNetwork() const {
  return ads_.get();
}

}  // namespace rodovia
