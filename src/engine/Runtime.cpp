#include "engine/Runtime.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/Containment.h"
#include "engine/EngineAccess.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "host/Errors.h"
#include "host/VehicleController.h"

namespace rodovia {

namespace {

// The host's graphics quality levels; the settings menu picks 0, 1 and 4, so each of those
// must look unlike the next even in a scene without textures, shadows off included: "Baixo"
// has small, hard-edged shadows (a map a quarter of "Médio"'s), "Muito baixo" none, and every
// level sees farther than the one below it (the haze closes in on the lower ones).
const std::vector<QualityLevel>& defaultQualityLevels() {
  static const std::vector<QualityLevel> levels{
      {"Muito baixo", 0, 0, 2, 0.3f, false, false, 100.0f},
      {"Baixo", 256, 0, 1, 0.4f, false, false, 160.0f},
      {"Médio", 512, 0, 0, 0.7f, false, false, 240.0f},
      {"Alto", 1024, 2, 0, 1.0f, true, true, 340.0f},
      {"Muito alto", 2048, 4, 0, 1.5f, true, true, 450.0f},
      {"Ultra", 4096, 8, 0, 2.0f, true, true, 600.0f},
  };
  return levels;
}

}  // namespace

Runtime::Runtime(const Registry& registry, Log& log, SceneCatalogue catalogue)
    : registry_(registry),
      log_(log),
      catalogue_(std::move(catalogue)),
      scene_(log),
      quality_(static_cast<int>(defaultQualityLevels().size()) - 1),
      cameraRig_(registry) {
  scene_.setServices(this);
}

// Runs before the members are destroyed, so the scene no longer points at this runtime while it is
// torn down.
Runtime::~Runtime() {
  scene_.setServices(nullptr);
}

std::span<const QualityLevel> Runtime::qualityLevels() const {
  return defaultQualityLevels();
}

void Runtime::setQualityLevel(int index) {
  const auto levels = qualityLevels();
  if (index < 0 || static_cast<std::size_t>(index) >= levels.size())
    throw std::out_of_range("quality level " + std::to_string(index) + " is not one of the " +
                            std::to_string(levels.size()) + " levels");
  quality_ = index;
}

// Only notes the name; frame does the swap near its end. A second known name in the same frame
// replaces the first, while an unknown one leaves an earlier request standing.
void Runtime::loadScene(std::string_view name) {
  if (!catalogue_.find(name)) {
    log_.error("no scene named \"" + std::string(name) + "\" in the catalogue; the scene stays");
    return;
  }
  pendingScene_ = std::string(name);
}

namespace {
// Turns a service the platform did not supply into an exception at the point of use, so a run
// without ads or a file picker works until something asks for them.
template <class Service>
Service& offered(Service* service, const char* what) {
  if (service == nullptr) throw MissingReference(std::string("this run has no ") + what);
  return *service;
}
}  // namespace

PrefsStore& Runtime::prefs() {
  return offered(platform_.prefs, "preference store");
}
AdsSdk& Runtime::ads() {
  return offered(platform_.ads, "ad network");
}
WebFetch& Runtime::web() {
  return offered(platform_.web, "download service");
}
FilePicker& Runtime::filePicker() {
  return offered(platform_.filePicker, "file picker");
}

std::shared_ptr<Texture> Runtime::createTexture(int width, int height, TextureFormat format,
                                                bool mipmaps) {
  return std::make_shared<Texture>(width, height, format, mipmaps, textures_);
}

void Runtime::openUrl(std::string_view url) {
  openedUrls_.emplace_back(url);
  if (browser_) browser_(openedUrls_.back());
}

// An unknown name comes back as a problem, like a fault in the scene file, so callers have one
// kind of failure to check.
ParsedScene Runtime::read(std::string_view name) const {
  auto path = catalogue_.find(name);
  if (!path) {
    ParsedScene out;
    out.problems.push_back({catalogue_.folder().string(), "",
                            "no scene named \"" + std::string(name) + "\" in the catalogue"});
    return out;
  }
  return readScene(*path, registry_);
}

const Runtime::KnownScene& Runtime::known(std::string_view name) {
  if (const auto it = known_.find(name); it != known_.end()) return it->second;
  ParsedScene parsed = read(name);
  KnownScene scene;
  if (parsed.problems.empty())
    scene.document = std::make_shared<const SceneDocument>(std::move(parsed.document));
  scene.problems = std::move(parsed.problems);
  return known_.emplace(std::string(name), std::move(scene)).first->second;
}

void Runtime::remember(std::string name, SceneDocument document) {
  known_[std::move(name)] = {std::make_shared<const SceneDocument>(std::move(document)), {}};
}

std::vector<Problem> Runtime::replaceScene(const SceneDocument& document) {
  scene_.destroyAllButPersistent();
  prefabsMade_.clear();
  const std::size_t firstNew = scene_.componentCount();
  LoadedScene loaded = rodovia::instantiate(document, scene_, registry_, {pictures_, textures_});
  scene_.setMaterials(std::move(loaded.materials));
  sceneName_ = document.name;
  for (const Problem& p : loaded.problems) log_.error(p.text());
  createdFrom(firstNew);
  if (simulation_) simulation_->sceneReplaced(scene_);
  cameraRig_.reset();
  cameraRig_.update(scene_, simulation_.get(), 0.0f);
  return std::move(loaded.problems);
}

void Runtime::createdFrom(std::size_t first) {
  // onCreate for every new component, enabled or not, in scene order. One may create objects in
  // turn; theirs ran already, inside that call.
  const std::size_t end = scene_.componentCount();
  for (std::size_t i = first; i < end; ++i) {
    Component* c = scene_.entry(i).component.get();
    contained(log_, *c, "onCreate", [c] { c->onCreate(); });
  }
}

// Everything that throws here on bad input, from an unknown name to a wrong number of roots, is
// checked before the scene is touched. Problems met while building are only logged, and the object
// is still returned.
SceneObject Runtime::instantiate(std::string_view name) {
  const auto path = prefabs_.find(name);
  if (!path) throw MissingReference("no prefab named \"" + std::string(name) + "\"");
  ParsedScene parsed = readScene(*path, registry_);
  if (!parsed.problems.empty()) throw std::runtime_error(parsed.problems.front().text());
  const auto& objects = parsed.document.objects;
  // A negative parent marks a root: parents -1, 0, 0 make one prefab, while -1, -1, 0 are refused.
  const auto roots = std::count_if(objects.begin(), objects.end(),
                                   [](const ObjectDoc& o) { return o.parent < 0; });
  if (roots != 1)
    throw std::runtime_error(path->string() + ": a prefab is one object, this one has " +
                             std::to_string(roots) + " at its root");
  const std::size_t firstNew = scene_.componentCount();
  // The prefab's materials belong to its own objects; the scene's stay as they are.
  LoadedScene loaded =
      rodovia::instantiate(parsed.document, scene_, registry_, {pictures_, textures_});
  for (const Problem& p : loaded.problems) log_.error(p.text());
  prefabsMade_.emplace(name);
  createdFrom(firstNew);
  if (simulation_) simulation_->objectsAdded(scene_);
  return loaded.objects.front();
}

// The name becomes a path before it is checked, so the check covers the whole path: "carro" is
// tested as pictures/carro.png. A missing reader is reported the same way as a failed read.
std::shared_ptr<Texture> Runtime::loadPicture(std::string_view name) {
  const std::string path = "pictures/" + std::string(name) + ".png";
  if (!isAssetPicturePath(path))
    throw std::runtime_error("\"" + std::string(name) + "\" is not the name of a picture");
  std::variant<Image, std::string> read =
      pictures_ ? pictures_(path) : std::variant<Image, std::string>("this run reads no pictures");
  if (auto* why = std::get_if<std::string>(&read))
    throw std::runtime_error("cannot read the picture \"" + std::string(name) + "\": " + *why);
  auto texture = std::make_shared<Texture>(1, 1, TextureFormat::RGBA8, false, textures_);
  texture->load(std::make_shared<const Image>(std::move(std::get<Image>(read))));
  return texture;
}

const std::string& Runtime::temporaryCachePath() const {
  if (platform_.cacheFolder.empty()) throw MissingReference("this run has no cache folder");
  return platform_.cacheFolder;
}

std::optional<std::string> Runtime::loadSceneNow(std::string_view name) {
  const KnownScene& scene = known(name);
  if (!scene.problems.empty()) {
    std::string message;
    for (const Problem& p : scene.problems) message += (message.empty() ? "" : "\n") + p.text();
    return message;
  }
  arrivedDriving_.clear();
  // Held here: nothing that the load runs may drop the document under it.
  const std::shared_ptr<const SceneDocument> document = scene.document;
  replaceScene(*document);
  return std::nullopt;
}

std::string Runtime::drivenCar() {
  for (std::size_t i = 0; i < scene_.componentCount(); ++i) {
    const auto* vehicle = dynamic_cast<const VehicleController*>(scene_.entry(i).component.get());
    if (vehicle != nullptr && vehicle->controlled()) return vehicle->object().name();
  }
  return {};
}

void Runtime::frame() {
  scene_.routines().beginFrame();
  std::vector<std::function<void()>> input = std::exchange(queued_, {});
  for (auto& deliver : input) deliver();
  runPendingStarts();
  runFrameHooks();
  scene_.routines().resumeReady();
  // After the components set their parameters, before the physics carries what stands on the
  // animated objects.
  animation_.advance(scene_, frameTime_);
  // Before the overlap pass, so that enter and leave events follow from this frame's motion.
  if (simulation_) simulation_->step(scene_, controls_, frameTime_);
  for (const OverlapPass::Event& e : overlaps_.update(scene_))
    queue([this, e] { deliverTrigger(e.volume, e.enter); });
  scene_.flushDestroyed();
  if (auto name = std::exchange(pendingScene_, std::nullopt)) {
    std::string driving = drivenCar();
    if (auto error = loadSceneNow(*name))
      log_.error(*error);
    else
      arrivedDriving_ = std::move(driving);
  }
  // Once the frame's moves, destructions and loads are done: the view follows what it now shows.
  cameraRig_.update(scene_, simulation_.get(), frameTime_);
  ++frames_;
  if (present_) present_();
}

// Runs frames until the routines that wait for work at this moment stop doing so, and returns how
// many still wait: 0 when all are through, more when the limit passes or a stop is requested.
// Routines that begin waiting later are not followed.
std::size_t Runtime::settle(std::chrono::steady_clock::duration limit) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + limit;
  const Routines& routines = scene_.routines();
  std::vector<Routines::Waiting> waiting = routines.waitingForWork();
  // Needs a list without ended waits, since stillWaiting gives nullptr for those; the erase at the
  // top of each round sees to it, and no routine runs between there and here.
  auto anyDone = [&] {
    for (const Routines::Waiting& w : waiting)
      if (routines.stillWaiting(w)->isDone()) return true;
    return false;
  };
  while (!stopRequested_) {
    std::erase_if(waiting,
                  [&](const Routines::Waiting& w) { return routines.stillWaiting(w) == nullptr; });
    if (waiting.empty()) return 0;
    // Sleep until some of that work is done instead of running idle frames; every frame then
    // resumes at least one routine, so the list only shrinks.
    while (!anyDone()) {
      const auto now = Clock::now();
      if (now >= deadline) return waiting.size();
      // Waits on the first piece of work only, in slices of at most 5 ms, so that another one
      // finishing is noticed soon. With 3 ms left to the deadline, the slice is 3 ms.
      routines.stillWaiting(waiting.front())
          ->waitUntil(std::min(deadline, now + std::chrono::milliseconds(5)));
    }
    frame();
  }
  return waiting.size();
}

void Runtime::runPendingStarts() {
  // Components that an onStart enables or creates are picked up here too: the list is indexed
  // afresh at every step, as an onStart may add to it.
  bool ran = false;
  for (std::size_t i = 0; i < scene_.awaitingStart().size(); ++i) {
    const Scene::Listed l = scene_.awaitingStart()[i];
    if (!l.component->enabled() || !scene_.activeInWorldAt(l.slot)) continue;
    EngineAccess::markStarted(*l.component);
    ran = true;
    Component* c = l.component;
    contained(log_, *c, "onStart", [c] { c->onStart(); });
  }
  if (ran) scene_.forgetStarted();
}

void Runtime::runFrameHooks() {
  // Components added during the pass start in the next frame, so the pass ends where the list
  // ended when it began.
  const std::size_t count = scene_.withFrameHook().size();
  for (std::size_t i = 0; i < count; ++i) {
    const Scene::Listed l = scene_.withFrameHook()[i];
    Component* c = l.component;
    if (!EngineAccess::started(*c) || !c->enabled() || !scene_.activeInWorldAt(l.slot)) continue;
    contained(log_, *c, "onFrame", [c] { c->onFrame(); });
  }
}

void Runtime::setSimulation(std::unique_ptr<Simulation> simulation) {
  // A null simulation is allowed and removes the current one; each use in this class tests for it.
  simulation_ = std::move(simulation);
  // A scene loaded already joins it now; an empty runtime has nothing to build.
  if (simulation_ && scene_.objectCount() > 0) simulation_->sceneReplaced(scene_);
}

// The position is set first, so the simulation finds the object already at its new place when
// told.
void Runtime::place(SceneObject object, glm::vec3 world) {
  object.setPosition(world);
  if (simulation_) simulation_->placed(object);
}

void Runtime::deliverTrigger(SceneObject volume, bool enter) {
  if (!volume.alive() || !volume.activeInWorld()) return;
  const auto span = volume.components();
  const std::vector<Component*> components(span.begin(), span.end());
  const char* operation = enter ? "onTriggerEnter" : "onTriggerLeave";
  for (Component* c : components) {
    if (!volume.alive() || !c->enabled()) continue;
    contained(log_, *c, operation, [c, enter] {
      if (enter)
        c->onTriggerEnter();
      else
        c->onTriggerLeave();
    });
  }
}

// Bindings run before listeners. Both lists are taken before the first call, so a listener added
// by a binding does not hear this click.
Runtime::Click Runtime::click(SceneObject object) {
  auto* button = object.findComponent<UiButton>();
  if (button == nullptr) return Click::NoButton;
  if (!button->acceptsClicks()) return Click::Ignored;
  // Copies: a listener may add listeners or change the bindings while the click runs.
  const std::vector<UiButton::Listener> bindings = button->bindings();
  const std::vector<UiButton::Listener> listeners = button->listeners();
  for (const auto& l : bindings) invoke(l);
  for (const auto& l : listeners) invoke(l);
  return Click::Delivered;
}

void Runtime::invoke(const UiButton::Listener& listener) {
  // Both arms are views: a std::string arm would make the view dangle on a temporary.
  const std::string_view component = listener.component.empty()
                                         ? std::string_view("SceneObject")
                                         : std::string_view(listener.component);
  // Checked for each listener just before its call, since an earlier one in the same click may
  // have destroyed the target. The loss is logged and the rest still run.
  if (!listener.target.alive()) {
    log_.error("<destroyed object>: " + std::string(component) + "." + listener.operation +
               ": MissingReference: the object of this listener was destroyed");
    return;
  }
  contained(log_, listener.target, component, listener.operation, listener.call);
}

}  // namespace rodovia
