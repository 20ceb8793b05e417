#pragma once
// What the scene and scenario targets play on, made afresh for every input as a new process of
// the game would find it: the game's registry, a runtime with the physics, the house ad network
// at the scripted pace, the headless file picker (copying only into a cache folder of this
// process), a preference store in memory and the pictures and prefabs of the project's assets.
// There are no downloads: a skin or a song from the network fails as it would offline.

#include <filesystem>
#include <memory>

#include "engine/GameLog.h"
#include "engine/Runtime.h"
#include "fuzz/MemoryPrefs.h"
#include "platform/ads/HouseAds.h"
#include "platform/files/HeadlessFilePicker.h"

namespace rodovia {
class Registry;
}

namespace rodovia::fuzz {

// Every component type a run serves.
const Registry& gameRegistry();
// The project's folder, where scenes, assets and the test scenes are.
const std::filesystem::path& sourceFolder();

class FuzzWorld {
 public:
  // `scenes`: the catalogue that `load` and scene changes read; empty for none.
  explicit FuzzWorld(const std::filesystem::path& scenes = {});
  ~FuzzWorld();
  FuzzWorld(const FuzzWorld&) = delete;
  FuzzWorld& operator=(const FuzzWorld&) = delete;

  Runtime& runtime() { return runtime_; }
  GameLog& log() { return log_; }
  HouseAds& ads() { return ads_; }

 private:
  GameLog log_;
  MemoryPrefs prefs_;
  HeadlessFilePicker picker_;
  HouseAds ads_;
  Runtime runtime_;
};

}  // namespace rodovia::fuzz
