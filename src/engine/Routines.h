#pragma once
// The runtime's side of resumable routines (host/Routine.h): the first step of a routine runs
// when it is started; the frame's routine pass resumes, in the order they were started, the
// routines whose wait has ended; a routine is destroyed when it ends or with its owner.
//
// A wait of one frame ends when the next frame begins: a routine that waits one frame during
// frame N, or between frame N and the next, resumes in frame N + 1. A wait for work ends once
// the work is done; the routine resumes in the next routine pass.
//
// The pass touches only what is due: the routines that wait one frame, and those whose work
// has told it is done (Pending::whenDone). Routines waiting for the same piece of work share
// one wait, told once. A routine waiting for work that never ends costs nothing a frame.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/Routine.h"
#include "host/SceneObject.h"

namespace rodovia {

class Component;
class Log;

class Routines {
 public:
  explicit Routines(Log& log);
  ~Routines() { clear(); }
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;

  // A frame begins: the waits of one frame that began before it have ended.
  void beginFrame() { ++frame_; }
  // Runs the first step now, contained; keeps the routine if it waits.
  void start(Component& owner, const char* name, Routine routine);
  // The frame's routine pass. Routines started during the pass wait for the next one.
  void resumeReady();
  // Destroys the routines owned by any of `owners`, which must be sorted. Not during a pass.
  void dropOwnedBy(std::span<Component* const> owners);
  // Destroys every routine.
  void clear();

  std::size_t count() const { return entries_.size() - finished_.size(); }
  std::size_t countOwnedBy(const Component& owner) const;
  // The pieces of work that routines wait for now, each counted once however many wait for it.
  std::size_t workWaits() const { return waits_.size(); }

  // One routine waiting for work, as `settle` sees it.
  struct Waiting {
    std::uint64_t serial = 0;
    std::uint64_t resumes = 0;
  };
  std::vector<Waiting> waitingForWork() const;
  // How many times so far a routine was resumed because the work it waited for was done: a
  // recording of the session notes the frames where work finished.
  std::uint64_t workResumes() const { return workResumes_; }
  // The work the routine waits for now, or nullptr once it waits for none: it has ended, or
  // waits for a frame. A routine that goes from one piece of work to the next (a copy, then
  // the download of the copy) is waited for to the end of the chain.
  const Pending* stillWaiting(const Waiting& waiting) const;

 private:
  struct Entry {
    Component* owner = nullptr;
    SceneObject object;          // for error lines, and to tell a live owner
    std::string_view component;  // the owner's type name
    const char* name = "";
    Routine routine;
    std::uint64_t resumes = 0;
    std::uint64_t waitingSince = 0;  // the frame count when a wait of one frame began
    const Pending* work = nullptr;   // what it waits for, while it waits for work
    bool finished = false;
  };
  // The routines waiting for one piece of work, and the number their wait is told by.
  struct Wait {
    std::uint64_t number = 0;
    std::vector<std::uint64_t> serials;
  };
  // The waits whose work has told it is done, from whichever thread finished it.
  struct Told {
    std::mutex mutex;
    std::vector<std::uint64_t> waits;
  };

  // Resumes the routine, contained, and records what it waits for next.
  void step(std::uint64_t serial, Entry& entry);
  void waitFor(std::uint64_t serial, Entry& entry);
  // Takes the routine out of the wait it shares for work.
  void unwait(std::uint64_t serial, Entry& entry);
  void removeFinished();

  Log& log_;
  std::map<std::uint64_t, Entry> entries_;  // by serial, the order started
  std::vector<std::uint64_t> frameWaiters_;
  std::unordered_map<const Pending*, Wait> waits_;
  std::unordered_map<std::uint64_t, const Pending*> waitsByNumber_;
  std::shared_ptr<Told> told_ = std::make_shared<Told>();
  std::uint64_t nextWait_ = 1;
  std::vector<std::uint64_t> finished_;  // ended, destroyed at the end of the pass
  std::uint64_t frame_ = 0;
  std::uint64_t workResumes_ = 0;
  std::uint64_t nextSerial_ = 1;
  bool resuming_ = false;
};

}  // namespace rodovia
