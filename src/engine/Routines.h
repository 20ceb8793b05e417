#pragma once
// The runtime's side of resumable routines (host/Routine.h): the first step of a routine runs
// when it is started; the frame's routine pass resumes, in the order they were started, the
// routines whose wait has ended; a routine is destroyed when it ends or with its owner.
//
// A wait of one frame ends when the next frame begins: a routine that waits one frame during
// frame N, or between frame N and the next, resumes in frame N + 1. A wait for work ends once
// the work is done; the routine resumes in the next routine pass.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "host/Routine.h"
#include "host/SceneObject.h"

namespace rodovia {

class Component;
class Log;

class Routines {
 public:
  explicit Routines(Log& log) : log_(log) {}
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

  std::size_t count() const;
  std::size_t countOwnedBy(const Component& owner) const;

  // One routine waiting for work, as `settle` sees it.
  struct Waiting {
    std::uint64_t serial = 0;
    std::uint64_t resumes = 0;
  };
  std::vector<Waiting> waitingForWork() const;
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
    std::uint64_t serial = 0;
    std::uint64_t resumes = 0;
    std::uint64_t waitingSince = 0;  // the frame count when a wait of one frame began
    bool finished = false;
  };

  // Resumes entries_[index], contained, and records what it waits for next.
  void step(std::size_t index);
  void removeFinished();
  const Entry* find(std::uint64_t serial) const;

  Log& log_;
  std::vector<Entry> entries_;  // in the order started, so serials ascend
  std::uint64_t frame_ = 0;
  std::uint64_t nextSerial_ = 1;
  bool resuming_ = false;
};

}  // namespace rodovia
