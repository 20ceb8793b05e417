#pragma once
// The scene's storage: objects in slots addressed by generation-checked handles, their hierarchy,
// names, tags, transforms and components, and the components in scene order with their lifecycle
// state. Data that every frame reads (the active-in-world flags) sits in contiguous arrays.
// Destruction is requested at any time and carried out by flushDestroyed(), which the frame calls
// at its end.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Routines.h"
#include "host/ClassKey.h"
#include "host/Component.h"
#include "host/Material.h"
#include "host/SceneHost.h"

namespace rodovia {

struct TypeDescription;

class Scene final : public SceneHost {
 public:
  explicit Scene(Log& log);
  ~Scene() override;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // A new active object under `parent` (a root when empty), last in creation order.
  SceneObject create(std::string name, SceneObject parent = {});
  // Attaches `component`, created from `type` (which must describe its class), to `object`; it
  // is last in scene order.
  Component& addComponent(SceneObject object, std::unique_ptr<Component> component,
                          const TypeDescription& type);

  void setTag(SceneObject object, std::string tag);
  void setLocalPosition(SceneObject object, glm::vec3 position);
  glm::vec3 localPosition(SceneObject object) const;

  // The object at a path of names from the root ("Garage/Group3/Sell"), or an empty handle.
  SceneObject find(std::string_view path) const;
  std::vector<SceneObject> roots() const;
  std::vector<SceneObject> children(SceneObject object) const;
  std::size_t objectCount() const { return order_.size(); }

  // Components in scene order, with what the engine keeps about each.
  struct Entry {
    std::unique_ptr<Component> component;
    std::uint32_t slot = 0;
    const TypeDescription* type = nullptr;
  };
  std::size_t componentCount() const { return entries_.size(); }
  Entry& entry(std::size_t i) { return entries_[i]; }

  // The components that the frame's passes visit, each list in scene order and kept as
  // components are added and destroyed. Whether one is enabled and on an active object is read
  // where it is visited (a flag each), so enabling or activating one changes no list. A pass
  // that may add components while it walks a list indexes it afresh at every step.
  struct Listed {
    Component* component = nullptr;
    std::uint32_t slot = 0;
  };
  // Those whose type has a frame hook.
  const std::vector<Listed>& withFrameHook() const { return framed_; }
  // Those whose type has a start or a frame hook and whose onStart has not run yet.
  const std::vector<Listed>& awaitingStart() const { return unstarted_; }
  // Takes the components whose onStart has run off awaitingStart().
  void forgetStarted();
  // Those of one class, e.g. ofClass<TriggerVolume>(); the registry's key of each type says
  // which list its components join.
  const std::vector<Listed>& ofClass(ClassKey key) const;
  template <class T>
  const std::vector<Listed>& ofClass() const {
    return ofClass(classKeyOf<T>());
  }
  bool activeInWorldAt(std::uint32_t slot) const { return table_.slots[slot].worldActive != 0; }

  // Carries out every destruction requested so far, children and components included.
  void flushDestroyed();
  // Destroys, now, every root not marked to persist: the old scene's part of a scene change.
  void destroyAllButPersistent();

  // The materials the scene declares, by name. Objects that outlive the scene keep theirs.
  using Materials = std::map<std::string, std::shared_ptr<Material>, std::less<>>;
  void setMaterials(Materials materials) { materials_ = std::move(materials); }
  // The material called `name`, or nullptr.
  std::shared_ptr<Material> material(std::string_view name) const;

  // The routines that components of this scene have started.
  Routines& routines() { return routines_; }
  const Routines& routines() const { return routines_; }

  // Objects moved (by game code, by the physics, with a parent) or switched on or off in the
  // world since the last clearChanged(): what the physics bridge looks at before a step rather
  // than comparing every body's object with where it left it.
  bool changedAt(std::uint32_t slot) const { return changed_[slot] != 0; }
  const std::vector<std::uint32_t>& changedSlots() const { return changedList_; }
  void clearChanged();
  // How many objects were destroyed so far: a reader that holds handles sees when to drop its dead.
  std::uint64_t destroyedCount() const { return destroyedCount_; }

  bool alive(ObjectId id) const { return table_.alive(id); }
  const ObjectTable& table() const { return table_; }

  // SceneHost
  void setActive(ObjectId id, bool active) override;
  const std::string& name(ObjectId id) const override;
  void setName(ObjectId id, std::string name) override;
  const std::string& tag(ObjectId id) const override;
  std::string path(ObjectId id) const override;
  SceneObject parent(ObjectId id) const override;
  void setPosition(ObjectId id, glm::vec3 world) override;
  glm::quat localRotation(ObjectId id) const override;
  void setLocalRotation(ObjectId id, glm::quat rotation) override;
  void destroy(ObjectId id) override;
  // Marks the object to outlive scene changes with its children. A child is first moved to the
  // root, keeping its world position and rotation; it is then as active as it is itself.
  void persist(ObjectId id) override;
  std::span<Component* const> components(ObjectId id) const override;
  SceneObject findWithTag(std::string_view tag) const override;
  std::vector<SceneObject> findAllWithTag(std::string_view tag) const override;
  Component* findFirstActive(std::string_view typeName) const override;
  void startRoutine(Component& owner, const char* name, Routine routine) override;
  Log& log() override { return log_; }
  Services& services() override;
  // The runtime that answers services(); a scene without one throws when asked.
  void setServices(Services* services) { services_ = services; }

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // Handles are capabilities of the scene: a const lookup still hands out a usable one.
  SceneObject handle(std::uint32_t slot) const {
    return {const_cast<ObjectTable*>(&table_), {slot, table_.slots[slot].generation}};
  }
  std::uint32_t slotOf(SceneObject object) const;
  void refreshWorldActive(std::uint32_t slot);
  std::uint32_t childNamed(std::uint32_t parent, std::string_view name) const;

  // World rotation of a slot, composed from the root down.
  glm::quat worldRotation(std::uint32_t slot) const;
  // Recomputes the cached world positions of the children of `slot`, and theirs.
  void refreshChildPositions(std::uint32_t slot);
  // Takes `slot` from its parent to the root, where it stays where it was in the world.
  void moveToRoot(std::uint32_t slot);

  Log& log_;
  Services* services_ = nullptr;

  // Per slot: the hot part that handles read, then the rest.
  ObjectTable table_;
  std::vector<std::uint8_t> pendingDestroy_;
  std::vector<std::uint8_t> persistent_;
  std::vector<std::uint32_t> parent_;
  std::vector<std::vector<std::uint32_t>> children_;
  std::vector<std::string> names_;
  std::vector<std::string> tags_;
  std::vector<glm::vec3> localPosition_;
  std::vector<glm::quat> localRotation_;
  std::vector<std::vector<Component*>> components_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint8_t> changed_;       // changedAt()
  std::vector<std::uint32_t> changedList_;  // the slots whose changed_ is set
  std::uint64_t destroyedCount_ = 0;

  void markChanged(std::uint32_t slot) {
    if (changed_[slot]) return;
    changed_[slot] = 1;
    changedList_.push_back(slot);
  }

  std::vector<std::uint32_t> order_;    // live slots in creation order
  std::vector<std::uint32_t> pending_;  // slots whose destruction was requested
  std::vector<Entry> entries_;          // components in scene order
  std::vector<Listed> framed_;          // withFrameHook()
  std::vector<Listed> unstarted_;       // awaitingStart()
  std::unordered_map<ClassKey, std::vector<Listed>> byClass_;
  Materials materials_;
  Routines routines_;  // destroyed first: frames may refer to components
};

}  // namespace rodovia
