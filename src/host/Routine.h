#pragma once
// Resumable routines: step-wise operations that a component starts and the runtime resumes in
// later frames. A routine is a coroutine returning Routine:
//
//   Routine URL_texture::CarregarTextura() {
//     if (url.empty()) {
//       log().info("No url");
//       co_await nextFrame();        // the next step runs in the next frame
//       co_return;
//     }
//     auto request = services().web().getTexture(url);
//     co_await *request;             // the next step runs in the first frame after it is done
//     ...
//   }
//   void URL_texture::skin() { startRoutine("CarregarTextura", CarregarTextura()); }
//
// Creating a routine runs nothing; startRoutine runs its first step at once, inside the
// operation that starts it, and hands the rest to the runtime. Routines of one component run
// independently of each other. A routine belongs to the component that started it: when the
// component or its object is destroyed, so is the routine's frame, and with it everything the
// frame holds (a download request among them). An exception in a step is contained like any
// other failure (logged with the object, the component and the routine's name) and ends that
// routine. Routines go on while their component is disabled or their object inactive.
//
// A routine can wait for two things only, which the compiler enforces: one frame, and a Pending
// piece of work (a download, a decode) that another thread finishes.

#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace rodovia {

// Work that another thread finishes, such as a download. Safe to ask from the game's thread at
// any time.
class Pending {
 public:
  virtual ~Pending() = default;
  virtual bool isDone() const = 0;
  // Blocks the calling thread until the work is done or `deadline` passes; true when done. For
  // runners that wait for downloads instead of spinning frames.
  virtual bool waitUntil(std::chrono::steady_clock::time_point deadline) const = 0;
  // Calls `ready` once, as the work is done: at once on the calling thread when it is done (or
  // being finished) already, else on the thread that finishes it, just before isDone() turns
  // true. So the runtime hears of finished work instead of asking every waiting routine every
  // frame. `ready` must be quick and not throw.
  virtual void whenDone(std::function<void()> ready) const = 0;
};

// `co_await nextFrame();` resumes the routine in the next frame.
struct NextFrame {};
inline constexpr NextFrame nextFrame() {
  return {};
}

class Routine {
 public:
  // What a suspended routine waits for.
  enum class Wait { NotStarted, Frame, Work };

  struct promise_type {
    Wait wait = Wait::NotStarted;
    const Pending* work = nullptr;
    std::exception_ptr failure;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    // Lazy: the first step runs when the routine is started, not when it is made.
    std::suspend_always initial_suspend() noexcept { return {}; }
    // The frame stays until its owner destroys it, so `done()` can be read after the end.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { failure = std::current_exception(); }

    std::suspend_always await_transform(NextFrame) noexcept {
      wait = Wait::Frame;
      work = nullptr;
      return {};
    }
    std::suspend_always await_transform(const Pending& pending) noexcept {
      wait = Wait::Work;
      work = &pending;
      return {};
    }
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

 private:
  friend struct RoutineAccess;  // the runtime resumes routines and reads their waits

  explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  void destroy() noexcept {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  std::coroutine_handle<promise_type> handle_;
};

}  // namespace rodovia
