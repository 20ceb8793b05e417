#include "engine/Scene.h"

#include <algorithm>

#include "engine/EngineAccess.h"
#include "host/Describe.h"
#include "host/Errors.h"

namespace rodovia {

// Handles are matched against this address in slotOf(), which is how an object of another scene is
// told apart.
Scene::Scene(Log& log) : log_(log), routines_(log) {
  table_.host = this;
}

Scene::~Scene() {
  // Routines go first, while the components they belong to still exist; then components, whose
  // destructors may still look at their objects.
  routines_.clear();
  while (!entries_.empty()) entries_.pop_back();
}

SceneObject Scene::create(std::string name, SceneObject parent) {
  const std::uint32_t parentSlot = parent.isSet() ? slotOf(parent) : kNone;
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(table_.slots.size());
    table_.slots.emplace_back();
    pendingDestroy_.push_back(0);
    persistent_.push_back(0);
    parent_.push_back(kNone);
    children_.emplace_back();
    names_.emplace_back();
    tags_.emplace_back();
    localPosition_.emplace_back(0.0f);
    localRotation_.emplace_back(1.0f, 0.0f, 0.0f, 0.0f);
    components_.emplace_back();
    changed_.push_back(0);
  }
  ++table_.slots[slot].generation;
  table_.slots[slot].live = 1;
  table_.slots[slot].selfActive = 1;
  table_.slots[slot].worldActive = parentSlot == kNone ? 1 : table_.slots[parentSlot].worldActive;
  pendingDestroy_[slot] = 0;
  persistent_[slot] = 0;
  parent_[slot] = parentSlot;
  names_[slot] = std::move(name);
  localPosition_[slot] = glm::vec3(0.0f);
  localRotation_[slot] = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  table_.slots[slot].worldPosition =
      parentSlot == kNone ? glm::vec3(0.0f) : table_.slots[parentSlot].worldPosition;
  if (parentSlot != kNone) children_[parentSlot].push_back(slot);
  order_.push_back(slot);
  markChanged(slot);
  return handle(slot);
}

Component& Scene::addComponent(SceneObject object, std::unique_ptr<Component> component,
                               const TypeDescription& type) {
  const std::uint32_t slot = slotOf(object);
  Component& c = *component;
  components_[slot].push_back(&c);
  entries_.push_back({std::move(component), slot, &type});
  const Listed listed{&c, slot};
  if (type.hasFrameHook) framed_.push_back(listed);
  if (type.hasFrameHook || type.hasStartHook) unstarted_.push_back(listed);
  byClass_[type.classKey].push_back(listed);
  return c;
}

void Scene::clearChanged() {
  for (std::uint32_t s : changedList_) changed_[s] = 0;
  changedList_.clear();
}

void Scene::forgetStarted() {
  std::erase_if(unstarted_, [](const Listed& l) { return EngineAccess::started(*l.component); });
}

const std::vector<Scene::Listed>& Scene::ofClass(ClassKey key) const {
  static const std::vector<Listed> none;
  const auto it = byClass_.find(key);
  return it == byClass_.end() ? none : it->second;
}

// The check behind the methods that take a SceneObject. Those that take an ObjectId index the
// arrays directly, so their callers must pass the id of a live object.
std::uint32_t Scene::slotOf(SceneObject object) const {
  if (object.host() != this || !table_.alive(object.id()))
    throw MissingReference("object is not a live object of this scene");
  return object.id().index;
}

void Scene::setTag(SceneObject object, std::string tag) {
  tags_[slotOf(object)] = std::move(tag);
}

void Scene::setLocalPosition(SceneObject object, glm::vec3 position) {
  const std::uint32_t slot = slotOf(object);
  const std::uint32_t p = parent_[slot];
  localPosition_[slot] = position;
  table_.slots[slot].worldPosition =
      p == kNone ? position : worldRotation(p) * position + table_.slots[p].worldPosition;
  markChanged(slot);
  refreshChildPositions(slot);
}
glm::vec3 Scene::localPosition(SceneObject object) const {
  return localPosition_[slotOf(object)];
}
glm::quat Scene::worldRotation(std::uint32_t slot) const {
  glm::quat r = localRotation_[slot];
  for (std::uint32_t p = parent_[slot]; p != kNone; p = parent_[p]) r = localRotation_[p] * r;
  return r;
}

void Scene::setPosition(ObjectId id, glm::vec3 world) {
  const std::uint32_t p = parent_[id.index];
  localPosition_[id.index] =
      p == kNone ? world : glm::inverse(worldRotation(p)) * (world - table_.slots[p].worldPosition);
  table_.slots[id.index].worldPosition = world;
  markChanged(id.index);
  refreshChildPositions(id.index);
}

void Scene::refreshChildPositions(std::uint32_t slot) {
  if (children_[slot].empty()) return;
  std::vector<std::uint32_t> stack(children_[slot].begin(), children_[slot].end());
  while (!stack.empty()) {
    const std::uint32_t s = stack.back();
    stack.pop_back();
    const std::uint32_t p = parent_[s];
    table_.slots[s].worldPosition =
        worldRotation(p) * localPosition_[s] + table_.slots[p].worldPosition;
    markChanged(s);
    stack.insert(stack.end(), children_[s].begin(), children_[s].end());
  }
}

glm::quat Scene::localRotation(ObjectId id) const {
  return localRotation_[id.index];
}
void Scene::setLocalRotation(ObjectId id, glm::quat rotation) {
  localRotation_[id.index] = rotation;
  markChanged(id.index);
  refreshChildPositions(id.index);  // children swing around this object
}

// An unknown name gives null instead of throwing.
std::shared_ptr<Material> Scene::material(std::string_view name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second;
}

void Scene::startRoutine(Component& owner, const char* name, Routine routine) {
  routines_.start(owner, name, std::move(routine));
}

Services& Scene::services() {
  if (services_ == nullptr) throw MissingReference("this scene runs without game services");
  return *services_;
}

void Scene::setActive(ObjectId id, bool active) {
  const std::uint8_t flag = active ? 1 : 0;
  // Setting the flag it already has costs no walk through the descendants.
  if (table_.slots[id.index].selfActive == flag) return;
  table_.slots[id.index].selfActive = flag;
  refreshWorldActive(id.index);
}

// Recomputes the active-in-world flag of `slot` and of every descendant whose flag changes.
void Scene::refreshWorldActive(std::uint32_t slot) {
  auto recompute = [this](std::uint32_t s) {
    const std::uint32_t p = parent_[s];
    const std::uint8_t world =
        table_.slots[s].selfActive && (p == kNone || table_.slots[p].worldActive) ? 1 : 0;
    const bool changed = world != table_.slots[s].worldActive;
    table_.slots[s].worldActive = world;
    if (changed) markChanged(s);
    return changed;
  };
  // Under an inactive parent nothing below changes; a leaf costs no allocation.
  if (!recompute(slot) || children_[slot].empty()) return;
  std::vector<std::uint32_t> stack(children_[slot].begin(), children_[slot].end());
  while (!stack.empty()) {
    const std::uint32_t s = stack.back();
    stack.pop_back();
    if (recompute(s)) stack.insert(stack.end(), children_[s].begin(), children_[s].end());
  }
}

const std::string& Scene::name(ObjectId id) const {
  return names_[id.index];
}
void Scene::setName(ObjectId id, std::string name) {
  names_[id.index] = std::move(name);
}
const std::string& Scene::tag(ObjectId id) const {
  return tags_[id.index];
}

// Collects names from the object up to its root and joins them in reverse, so a Wheel under Car
// gives "Car/Wheel", the form find() takes.
std::string Scene::path(ObjectId id) const {
  std::vector<std::uint32_t> chain;
  for (std::uint32_t s = id.index; s != kNone; s = parent_[s]) chain.push_back(s);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += names_[*it];
  }
  return out;
}

SceneObject Scene::parent(ObjectId id) const {
  const std::uint32_t p = parent_[id.index];
  return p == kNone ? SceneObject{} : handle(p);
}

// The flag keeps a second request from queueing the slot again. Descendants are not queued here;
// flushDestroyed() gathers them.
void Scene::destroy(ObjectId id) {
  if (pendingDestroy_[id.index]) return;
  pendingDestroy_[id.index] = 1;
  pending_.push_back(id.index);
}

void Scene::persist(ObjectId id) {
  const std::uint32_t slot = id.index;
  // Only roots outlive a scene change. Persisting the parent instead would carry the siblings
  // along, and a scene that brings them again would pile them up on each return.
  if (parent_[slot] != kNone) moveToRoot(slot);
  persistent_[slot] = 1;
}

void Scene::moveToRoot(std::uint32_t slot) {
  const glm::quat rotation = worldRotation(slot);
  std::erase(children_[parent_[slot]], slot);
  parent_[slot] = kNone;
  // The world position and rotation stay as they were, and so do the children's.
  localPosition_[slot] = table_.slots[slot].worldPosition;
  localRotation_[slot] = rotation;
  markChanged(slot);
  refreshWorldActive(slot);
}

// A view of the slot's own list, so adding a component to the object or destroying it can
// invalidate the span.
std::span<Component* const> Scene::components(ObjectId id) const {
  return components_[id.index];
}

// An object without a tag carries none: the empty tag finds nothing.
SceneObject Scene::findWithTag(std::string_view tag) const {
  if (tag.empty()) return {};
  for (std::uint32_t s : order_)
    if (tags_[s] == tag) return handle(s);
  return {};
}

std::vector<SceneObject> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject> found;
  if (tag.empty()) return found;
  for (std::uint32_t s : order_)
    if (tags_[s] == tag) found.push_back(handle(s));
  return found;
}

// Goes through the components in the order they were added, so the first match is the oldest one
// that is enabled on an active object.
Component* Scene::findFirstActive(std::string_view typeName) const {
  for (const Entry& e : entries_)
    if (e.component->typeName() == typeName && e.component->enabled() && activeInWorldAt(e.slot))
      return e.component.get();
  return nullptr;
}

// kNone as the parent means the roots, which have no list of their own and are picked out of
// order_. Among equal names the first one wins.
std::uint32_t Scene::childNamed(std::uint32_t parent, std::string_view name) const {
  if (parent == kNone) {
    for (std::uint32_t s : order_)
      if (parent_[s] == kNone && names_[s] == name) return s;
    return kNone;
  }
  for (std::uint32_t s : children_[parent])
    if (names_[s] == name) return s;
  return kNone;
}

// For "A/B" the first turn finds root "A" and the second its child "B". There is no backtracking:
// with two roots named "A", only the children of the first are searched. An empty path looks for a
// root with an empty name.
SceneObject Scene::find(std::string_view path) const {
  std::uint32_t slot = kNone;
  while (true) {
    const std::size_t slash = path.find('/');
    slot = childNamed(slot, path.substr(0, slash));
    if (slot == kNone) return {};
    if (slash == std::string_view::npos) return handle(slot);
    path.remove_prefix(slash + 1);
  }
}

std::vector<SceneObject> Scene::roots() const {
  std::vector<SceneObject> out;
  for (std::uint32_t s : order_)
    if (parent_[s] == kNone) out.push_back(handle(s));
  return out;
}

std::vector<SceneObject> Scene::children(SceneObject object) const {
  std::vector<SceneObject> out;
  for (std::uint32_t s : children_[slotOf(object)]) out.push_back(handle(s));
  return out;
}

void Scene::flushDestroyed() {
  // A component's destructor may request further destructions; keep going until none is left.
  while (!pending_.empty()) {
    std::vector<std::uint32_t> dying;
    for (std::uint32_t s : pending_) {
      if (!table_.slots[s].live) continue;
      std::vector<std::uint32_t> stack{s};
      while (!stack.empty()) {
        const std::uint32_t d = stack.back();
        stack.pop_back();
        if (table_.slots[d].live == 2) continue;  // already collected
        table_.slots[d].live = 2;
        dying.push_back(d);
        stack.insert(stack.end(), children_[d].begin(), children_[d].end());
      }
    }
    pending_.clear();

    // Components first, keeping scene order for the rest. Their destructors run while their
    // objects are still alive.
    std::vector<Entry> doomed;
    auto keep = std::stable_partition(entries_.begin(), entries_.end(), [&](const Entry& e) {
      return table_.slots[e.slot].live != 2;
    });
    std::move(keep, entries_.end(), std::back_inserter(doomed));
    entries_.erase(keep, entries_.end());
    // Off the passes' lists too; only the lists of the classes that lose one are walked.
    const auto gone = [&](const Listed& l) { return table_.slots[l.slot].live == 2; };
    std::erase_if(framed_, gone);
    std::erase_if(unstarted_, gone);
    std::vector<ClassKey> classes;
    for (const Entry& e : doomed)
      if (std::find(classes.begin(), classes.end(), e.type->classKey) == classes.end())
        classes.push_back(e.type->classKey);
    for (ClassKey key : classes) std::erase_if(byClass_[key], gone);
    // Their routines end before them, so a routine's frame never outlives its owner.
    std::vector<Component*> owners;
    for (const Entry& e : doomed) owners.push_back(e.component.get());
    std::sort(owners.begin(), owners.end());
    routines_.dropOwnedBy(owners);
    doomed.clear();

    for (std::uint32_t d : dying) {
      const std::uint32_t p = parent_[d];
      if (p != kNone && table_.slots[p].live != 2) std::erase(children_[p], d);
    }
    for (std::uint32_t d : dying) {
      table_.slots[d].live = 0;
      ++table_.slots[d].generation;
      pendingDestroy_[d] = 0;
      parent_[d] = kNone;
      children_[d].clear();
      components_[d].clear();
      names_[d].clear();
      tags_[d].clear();
      freeSlots_.push_back(d);
    }
    destroyedCount_ += dying.size();
    std::erase_if(order_, [&](std::uint32_t s) { return table_.slots[s].live == 0; });
  }
}

void Scene::destroyAllButPersistent() {
  // Queueing the roots is enough, since their descendants go with them, and order_ does not change
  // while it is walked. The flush also carries out destructions requested earlier, even of
  // persistent objects.
  for (std::uint32_t s : order_)
    if (parent_[s] == kNone && !persistent_[s]) destroy({s, table_.slots[s].generation});
  flushDestroyed();
}

}  // namespace rodovia
