#include "engine/Routines.h"

#include <algorithm>

#include "engine/Containment.h"
#include "host/Component.h"

namespace rodovia {

// The only way into a routine's coroutine frame.
struct RoutineAccess {
  using Handle = std::coroutine_handle<Routine::promise_type>;
  static Handle handle(const Routine& routine) { return routine.handle_; }
  // Runs the next step; an exception that ended it comes out here.
  static void resume(Handle handle) {
    handle.resume();
    if (std::exception_ptr failure = std::exchange(handle.promise().failure, nullptr))
      std::rethrow_exception(failure);
  }
};

void Routines::start(Component& owner, const char* name, Routine routine) {
  if (!RoutineAccess::handle(routine)) return;  // moved from: nothing to run
  entries_.push_back(
      Entry{&owner, owner.object(), owner.typeName(), name, std::move(routine), nextSerial_++});
  step(entries_.size() - 1);
  if (!resuming_) removeFinished();
}

void Routines::step(std::size_t index) {
  // A step may start routines, which moves entries_: keep copies, look the entry up again after.
  const RoutineAccess::Handle handle = RoutineAccess::handle(entries_[index].routine);
  const SceneObject object = entries_[index].object;
  const std::string_view component = entries_[index].component;
  const char* name = entries_[index].name;
  const bool ok =
      contained(log_, object, component, name, [handle] { RoutineAccess::resume(handle); });
  Entry& entry = entries_[index];
  ++entry.resumes;
  entry.finished = !ok || handle.done();
  if (!entry.finished && handle.promise().wait == Routine::Wait::Frame) entry.waitingSince = frame_;
}

void Routines::resumeReady() {
  resuming_ = true;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Entry& entry = entries_[i];
    if (entry.finished) continue;
    const auto& promise = RoutineAccess::handle(entry.routine).promise();
    const bool ready =
        promise.wait == Routine::Wait::Frame ? entry.waitingSince < frame_ : promise.work->isDone();
    if (ready) step(i);
  }
  resuming_ = false;
  removeFinished();
}

void Routines::removeFinished() {
  // Destroying a frame releases what it holds; nothing it holds starts routines.
  std::erase_if(entries_, [](const Entry& e) { return e.finished; });
}

void Routines::dropOwnedBy(std::span<Component* const> owners) {
  std::erase_if(entries_, [owners](const Entry& e) {
    return std::binary_search(owners.begin(), owners.end(), e.owner);
  });
}

void Routines::clear() {
  // Frames are destroyed newest first, as locals are.
  while (!entries_.empty()) entries_.pop_back();
}

std::size_t Routines::count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.finished; }));
}

std::size_t Routines::countOwnedBy(const Component& owner) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [&](const Entry& e) { return !e.finished && e.owner == &owner; }));
}

std::vector<Routines::Waiting> Routines::waitingForWork() const {
  std::vector<Waiting> out;
  for (const Entry& e : entries_)
    if (!e.finished && RoutineAccess::handle(e.routine).promise().wait == Routine::Wait::Work)
      out.push_back({e.serial, e.resumes});
  return out;
}

const Routines::Entry* Routines::find(std::uint64_t serial) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), serial,
                             [](const Entry& e, std::uint64_t s) { return e.serial < s; });
  return it != entries_.end() && it->serial == serial ? &*it : nullptr;
}

const Pending* Routines::stillWaiting(const Waiting& waiting) const {
  const Entry* e = find(waiting.serial);
  if (e == nullptr || e->finished) return nullptr;
  const auto& promise = RoutineAccess::handle(e->routine).promise();
  return promise.wait == Routine::Wait::Work ? promise.work : nullptr;
}

}  // namespace rodovia
