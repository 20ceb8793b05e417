#include "fuzz/FuzzWorld.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "ads/ClassWideValues.h"
#include "app/GameComponents.h"
#include "app/RunServices.h"
#include "engine/Registry.h"
#include "engine/SceneCatalogue.h"
#include "physics/ScenePhysics.h"
#include "platform/ads/HouseAdsConfig.h"

namespace rodovia::fuzz {

namespace {

// A folder of this process for the picker's copies, removed when the process ends normally.
class CacheFolder {
 public:
  CacheFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("rodovia-fuzz-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~CacheFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  CacheFolder(const CacheFolder&) = delete;
  CacheFolder& operator=(const CacheFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const CacheFolder& cacheFolder() {
  static const CacheFolder folder;
  return folder;
}

// The identifiers and settings the game's scenes are made for.
const HouseAdsSettings& adSettings() {
  static const HouseAdsSettings settings = [] {
    auto read = readHouseAdsConfig(sourceFolder() / "config" / "ads.json");
    if (auto* s = std::get_if<HouseAdsSettings>(&read)) return *s;
    return HouseAdsSettings{};
  }();
  return settings;
}

}  // namespace

const Registry& gameRegistry() {
  static const Registry registry = [] {
    Registry r;
    addAllComponents(r);
    return r;
  }();
  return registry;
}

const std::filesystem::path& sourceFolder() {
  static const std::filesystem::path folder = RODOVIA_SOURCE_DIR;
  return folder;
}

FuzzWorld::FuzzWorld(const std::filesystem::path& scenes)
    : picker_(cacheFolder().path(), sourceFolder()),
      ads_(adSettings(), log_, HouseAds::Pace::Scripted),
      runtime_(gameRegistry(), log_, scenes.empty() ? SceneCatalogue{} : SceneCatalogue(scenes)) {
  // The game's class-wide values as a new process finds them; the last input's ads manager is
  // gone with its scene.
  test::resetAdUnlockValuesForTests();
  runtime_.setSimulation(std::make_unique<physics::ScenePhysics>());
  runtime_.setPlatform({&prefs_, &ads_, nullptr, &picker_, cacheFolder().path().string()});
  const std::filesystem::path assets =
      scenes.empty() ? sourceFolder() / "assets" : assetFolderBeside(scenes);
  runtime_.setPictureReader(assetPictures(assets));
  runtime_.setPrefabs(SceneCatalogue(sourceFolder() / "assets" / "prefabs"));
}

FuzzWorld::~FuzzWorld() {
  // Nothing of this input may reach the next: the ad network's thread is stopped (by its own
  // destructor, after the runtime's components are gone) and the class-wide values put back.
  test::resetAdUnlockValuesForTests();
}

}  // namespace rodovia::fuzz
