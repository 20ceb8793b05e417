#include "engine/Routines.h"

#include <algorithm>
#include <iterator>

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

Routines::Routines(Log& log) : log_(log) {}

void Routines::start(Component& owner, const char* name, Routine routine) {
  if (!RoutineAccess::handle(routine)) return;  // moved from: nothing to run
  const std::uint64_t serial = nextSerial_++;
  auto [it, inserted] = entries_.emplace(
      serial, Entry{&owner, owner.object(), owner.typeName(), name, std::move(routine)});
  step(serial, it->second);
  if (!resuming_) removeFinished();
}

void Routines::step(std::uint64_t serial, Entry& entry) {
  // A step may start routines: the map keeps this entry where it is meanwhile.
  const RoutineAccess::Handle handle = RoutineAccess::handle(entry.routine);
  const bool ok = contained(log_, entry.object, entry.component, entry.name,
                            [handle] { RoutineAccess::resume(handle); });
  ++entry.resumes;
  entry.finished = !ok || handle.done();
  if (entry.finished)
    finished_.push_back(serial);
  else
    waitFor(serial, entry);
}

void Routines::waitFor(std::uint64_t serial, Entry& entry) {
  const Routine::promise_type& promise = RoutineAccess::handle(entry.routine).promise();
  if (promise.wait == Routine::Wait::Frame) {
    entry.waitingSince = frame_;
    frameWaiters_.push_back(serial);
    return;
  }
  entry.work = promise.work;
  Wait& wait = waits_[entry.work];
  wait.serials.push_back(serial);
  if (wait.number != 0) return;  // told already
  // Told once per wait, by its own number: a wait that has gone by then, or whose work's place
  // another piece of work has taken, hears nothing.
  wait.number = nextWait_++;
  waitsByNumber_.emplace(wait.number, entry.work);
  entry.work->whenDone([told = std::weak_ptr<Told>(told_), number = wait.number] {
    if (const std::shared_ptr<Told> list = told.lock()) {
      std::lock_guard lock(list->mutex);
      list->waits.push_back(number);
    }
  });
}

void Routines::unwait(std::uint64_t serial, Entry& entry) {
  if (entry.work == nullptr) return;
  auto wait = waits_.find(entry.work);
  if (wait != waits_.end()) {
    std::erase(wait->second.serials, serial);
    if (wait->second.serials.empty()) {
      waitsByNumber_.erase(wait->second.number);
      waits_.erase(wait);
    }
  }
  entry.work = nullptr;
}

void Routines::resumeReady() {
  resuming_ = true;
  std::vector<std::uint64_t> due;
  std::erase_if(frameWaiters_, [&](std::uint64_t serial) {
    const auto it = entries_.find(serial);
    if (it == entries_.end()) return true;
    if (it->second.waitingSince >= frame_) return false;  // began in this frame
    due.push_back(serial);
    return true;
  });
  std::vector<std::uint64_t> told;
  {
    std::lock_guard lock(told_->mutex);
    told.swap(told_->waits);
  }
  std::vector<std::uint64_t> notYet;
  for (const std::uint64_t number : told) {
    const auto known = waitsByNumber_.find(number);
    if (known == waitsByNumber_.end()) continue;  // no routine waits for it any more
    const Pending* work = known->second;
    // Told as it is being finished: it is done for the routines once isDone() says so.
    if (!work->isDone()) {
      notYet.push_back(number);
      continue;
    }
    auto wait = waits_.find(work);
    for (const std::uint64_t serial : wait->second.serials) {
      entries_.at(serial).work = nullptr;
      due.push_back(serial);
      ++workResumes_;
    }
    waits_.erase(wait);
    waitsByNumber_.erase(known);
  }
  if (!notYet.empty()) {
    std::lock_guard lock(told_->mutex);
    told_->waits.insert(told_->waits.end(), notYet.begin(), notYet.end());
  }
  std::sort(due.begin(), due.end());
  for (const std::uint64_t serial : due) {
    const auto it = entries_.find(serial);
    if (it != entries_.end() && !it->second.finished) step(serial, it->second);
  }
  resuming_ = false;
  removeFinished();
}

void Routines::removeFinished() {
  // Destroying a frame releases what it holds; nothing it holds starts routines.
  for (const std::uint64_t serial : std::exchange(finished_, {})) entries_.erase(serial);
}

void Routines::dropOwnedBy(std::span<Component* const> owners) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!std::binary_search(owners.begin(), owners.end(), it->second.owner)) {
      ++it;
      continue;
    }
    unwait(it->first, it->second);
    std::erase(finished_, it->first);
    it = entries_.erase(it);
  }
}

void Routines::clear() {
  waits_.clear();
  waitsByNumber_.clear();
  frameWaiters_.clear();
  finished_.clear();
  // Frames are destroyed newest first, as locals are.
  while (!entries_.empty()) entries_.erase(std::prev(entries_.end()));
}

std::size_t Routines::countOwnedBy(const Component& owner) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [&](const auto& e) { return !e.second.finished && e.second.owner == &owner; }));
}

std::vector<Routines::Waiting> Routines::waitingForWork() const {
  std::vector<Waiting> out;
  for (const auto& [serial, e] : entries_)
    if (!e.finished && e.work != nullptr) out.push_back({serial, e.resumes});
  return out;
}

const Pending* Routines::stillWaiting(const Waiting& waiting) const {
  const auto it = entries_.find(waiting.serial);
  if (it == entries_.end() || it->second.finished) return nullptr;
  return it->second.work;
}

}  // namespace rodovia
