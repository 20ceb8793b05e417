#pragma once
// The runtime: one scene, its frame loop and the way in for input. One thread runs it.
//
// A frame is: deliver queued input -> run pending onStart -> onFrame of every enabled component
// on an active object, in scene order -> resume routines whose wait has ended -> the physics step
// -> the overlap pass -> carry out destructions and scene loads. The runtime is also the
// components' Services. A component enabled during the onFrame pass starts in the next frame, so
// onStart always comes before a component's first onFrame.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationPass.h"
#include "engine/CameraRig.h"
#include "engine/OverlapPass.h"
#include "engine/Scene.h"
#include "engine/SceneCatalogue.h"
#include "engine/SceneDocument.h"
#include "engine/SceneLoader.h"
#include "engine/Simulation.h"
#include "host/Services.h"
#include "host/UiButton.h"

namespace rodovia {

class Registry;

// The platform services a run offers the game; the app (or a test) owns them and outlives the
// runtime. Any of them may be left out.
struct Platform {
  PrefsStore* prefs = nullptr;
  AdsSdk* ads = nullptr;
  WebFetch* web = nullptr;
  FilePicker* filePicker = nullptr;
  std::string cacheFolder;  // absolute, without a trailing separator; empty when the run has none
};

class Runtime final : public Services {
 public:
  Runtime(const Registry& registry, Log& log, SceneCatalogue catalogue = {});
  ~Runtime() override;

  Scene& scene() { return scene_; }
  const Registry& registry() const { return registry_; }
  const SceneCatalogue& catalogue() const { return catalogue_; }
  Log& log() { return log_; }

  // Reads a scene of the catalogue from its file now; the problems say why it cannot be loaded.
  ParsedScene read(std::string_view name) const;
  // A scene of the catalogue as this run knows it: read from its file the first time it is
  // asked for, the same document (or the same problems) every time after, so a run reads each
  // scene once however often it is checked and loaded. remember() puts a newer version of the
  // file in its place (the window's reload of an edited scene).
  struct KnownScene {
    std::shared_ptr<const SceneDocument> document;  // null when the file did not read
    std::vector<Problem> problems;
  };
  const KnownScene& known(std::string_view name);
  void remember(std::string name, SceneDocument document);
  // Replaces the current scene (everything not marked to persist) with `document`, which must
  // have no problems, and runs onCreate of its components in scene order. Between frames only.
  // Returns what did not link; each such problem is also logged at error level.
  std::vector<Problem> replaceScene(const SceneDocument& document);
  // read() then replaceScene(), now; the message when the scene cannot be read.
  std::optional<std::string> loadSceneNow(std::string_view name);
  const std::string& sceneName() const { return sceneName_; }

  void frame();
  std::uint64_t frameCount() const { return frames_; }
  // Runs frames until every routine that waits for work now (a download, a decode) has resumed,
  // blocking on that work between frames rather than spinning them; gives up once `limit` of
  // wall time has passed. Returns how many of those routines still wait: 0 when all resumed.
  // Routines that start waiting meanwhile are not waited for.
  std::size_t settle(std::chrono::steady_clock::duration limit);
  void setFrameTime(float seconds) { frameTime_ = seconds; }
  // What a front end does at the end of every frame, once its destructions and scene loads are
  // carried out: the window draws the world and waits for the next frame's turn. Headless runs
  // have none.
  void setPresenter(std::function<void()> present) { present_ = std::move(present); }
  // The player asked to end the run (closed the window): a scenario stops between its steps and
  // stops running frames, and settle() stops waiting.
  void requestStop() { stopRequested_ = true; }
  bool stopRequested() const { return stopRequested_; }
  int targetFrameRate() const { return targetFrameRate_; }

  // Where URLs go: the system browser in a real run; unset in headless runs, which only record.
  void setBrowser(std::function<void(const std::string&)> open) { browser_ = std::move(open); }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  // Services
  float frameTime() const override { return frameTime_; }
  void setTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
  std::span<const QualityLevel> qualityLevels() const override;
  int qualityLevel() const override { return quality_; }
  void setQualityLevel(int index) override;
  void loadScene(std::string_view name) override;
  const std::string& arrivedDriving() const override { return arrivedDriving_; }
  void openUrl(std::string_view url) override;
  PrefsStore& prefs() override;
  AdsSdk& ads() override;
  WebFetch& web() override;
  FilePicker& filePicker() override;

  std::shared_ptr<Texture> createTexture(int width, int height, TextureFormat format,
                                         bool mipmaps) override;
  SceneObject instantiate(std::string_view name) override;
  std::shared_ptr<Texture> loadPicture(std::string_view name) override;
  const std::string& temporaryCachePath() const override;
  // The textures of this run: how many exist now and how many were made.
  const TextureCount& textures() const { return *textures_; }
  // How scene materials read their pictures; without a reader they get no texture.
  void setPictureReader(PictureReader reader) { pictures_ = std::move(reader); }
  // The prefabs that instantiate() makes objects from; without them there are none.
  void setPrefabs(SceneCatalogue prefabs) { prefabs_ = std::move(prefabs); }
  const SceneCatalogue& prefabs() const { return prefabs_; }
  // The prefabs that objects of the scene were made from since it was loaded, by name.
  const std::set<std::string, std::less<>>& prefabsMade() const { return prefabsMade_; }

  void setPlatform(Platform platform) { platform_ = platform; }
  const Platform& platform() const { return platform_; }

  enum class Click { Delivered, Ignored, NoButton };
  // A click, as a finger would: ignored while the object is inactive in the world or the button
  // is disabled or not interactable. Each binding and listener is contained on its own.
  Click click(SceneObject object);
  // Runs one listener or binding, contained; a listener whose target is gone logs an error.
  void invoke(const UiButton::Listener& listener);

  // Delivers a trigger event to the enabled components of an active object, each contained, as
  // if a body entered or left a volume there.
  void deliverTrigger(SceneObject volume, bool enter);

  // Input that arrives during a frame is delivered at the start of the next one.
  void queue(std::function<void()> input) { queued_.push_back(std::move(input)); }

  // The physics of the scene, stepped in every frame; a scene loaded already joins it now.
  // Without one, nothing moves by itself.
  void setSimulation(std::unique_ptr<Simulation> simulation);
  Simulation* simulation() { return simulation_.get(); }
  // The driving and walking controls held now; they hold until changed.
  void setControls(const Controls& controls) { controls_ = controls; }
  const Controls& controls() const { return controls_; }
  // Puts an object at a world position by hand; a car or the character goes there at rest.
  void place(SceneObject object, glm::vec3 world);

  // The view the player sees the world through, moved at the end of every frame.
  CameraRig& cameraRig() { return cameraRig_; }
  const CameraRig& cameraRig() const { return cameraRig_; }

 private:
  // The name of the object whose car the player drives now; empty on foot.
  std::string drivenCar();
  // onCreate of every component from scene order `first` on, in that order.
  void createdFrom(std::size_t first);
  void runPendingStarts();
  void runFrameHooks();

  const Registry& registry_;
  Log& log_;
  SceneCatalogue catalogue_;
  Scene scene_;
  AnimationPass animation_;
  OverlapPass overlaps_;
  std::string sceneName_;
  std::vector<std::function<void()>> queued_;
  std::optional<std::string> pendingScene_;  // asked for during the frame
  std::map<std::string, KnownScene, std::less<>> known_;
  std::string arrivedDriving_;  // see Services::arrivedDriving
  std::uint64_t frames_ = 0;
  float frameTime_ = 1.0f / 60.0f;
  int targetFrameRate_ = -1;  // the platform's default
  int quality_;
  std::function<void(const std::string&)> browser_;
  std::function<void()> present_;
  bool stopRequested_ = false;
  std::vector<std::string> openedUrls_;
  Platform platform_;
  std::shared_ptr<TextureCount> textures_ = std::make_shared<TextureCount>();
  PictureReader pictures_;
  SceneCatalogue prefabs_;
  std::set<std::string, std::less<>> prefabsMade_;
  Controls controls_;
  CameraRig cameraRig_;
  // Declared after the scene, so it goes first: it holds handles into the scene.
  std::unique_ptr<Simulation> simulation_;
};

}  // namespace rodovia
