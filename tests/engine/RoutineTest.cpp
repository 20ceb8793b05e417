// Resumable routines: the first step inside the operation that starts it, a wait of one frame
// resumed in the next frame, a wait for work resumed in the first frame after it is done (told,
// not asked every frame, and shared by the routines waiting for the same work), several
// routines of one component side by side, failures contained per routine, and the routine's
// frame destroyed with its owner.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/Completion.h"
#include "host/Describe.h"
#include "support/GameCalls.h"
#include "support/TestWorld.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each Go starts a Walk: step 1, a frame, step 2, then a frame (or `work` when set), step 3.
// `failAt` makes that step throw; every routine's frame holds a share of `token`.
class Walker : public Component {
 public:
  static constexpr const char* typeName = "Walker";
  static void describe(Describer<Walker>& d) { d.operation("Go", &Walker::Go); }

  std::shared_ptr<const Pending> work;
  std::shared_ptr<const Pending> then;  // waited for after `work`, when set
  int failAt = 0;
  std::shared_ptr<int> token = std::make_shared<int>(0);

  void Go() {
    startRoutine("Walk", Walk(++walks_));
    log().info("Go returns");
  }

 private:
  Routine Walk(int walk) {
    const std::shared_ptr<int> held = token;
    step(walk, 1);
    co_await nextFrame();
    step(walk, 2);
    if (work)
      co_await *work;
    else
      co_await nextFrame();
    if (then) co_await *then;
    step(walk, 3);
  }
  void step(int walk, int n) {
    log().info(object().name() + " walk " + std::to_string(walk) + " step " + std::to_string(n));
    if (n == failAt) throw std::runtime_error("step " + std::to_string(n) + " failed");
  }

  int walks_ = 0;
};

constexpr const char* kScene = R"({"objects": [
  {"name": "Car", "components": [{"type": "Walker"}]},
  {"name": "Other", "components": [{"type": "Walker"}]}]})";

struct RoutineWorld : TestWorld {
  RoutineWorld() {
    registry.add<Walker>();
    load(kScene);
    frames();  // onStart and a first frame behind us
  }
  Walker& walker(const char* path = "Car") { return component<Walker>(path); }
  std::size_t routines() { return scene().routines().count(); }
};

TEST(Routine, TheFirstStepRunsInsideTheStartingOperationAndAFrameWaitEndsInTheNextFrame) {
  RoutineWorld world;
  call(world, "Car:Walker.Go");  // between frames, as a click is
  EXPECT_THAT(world.journal(), ElementsAre("Car walk 1 step 1", "Go returns"));
  world.frames();
  EXPECT_THAT(world.journal(), ElementsAre("Car walk 1 step 2"));
  world.frames();
  EXPECT_THAT(world.journal(), ElementsAre("Car walk 1 step 3"));
  EXPECT_EQ(world.routines(), 0u);
  world.frames();
  EXPECT_THAT(world.journal(), IsEmpty());
}

TEST(Routine, ARoutineStartedDuringAFrameResumesInTheNextOne) {
  RoutineWorld world;
  Walker& walker = world.walker();
  // Started from the onFrame pass of this frame: its second step belongs to the next frame.
  world.runtime.queue([&walker] { walker.Go(); });
  world.frames();
  EXPECT_THAT(world.journal(), ElementsAre("Car walk 1 step 1", "Go returns"));
  world.frames();
  EXPECT_THAT(world.journal(), ElementsAre("Car walk 1 step 2"));
}

TEST(Routine, RoutinesOfOneComponentRunSideBySideAndALaterStartCancelsNone) {
  RoutineWorld world;
  call(world, "Car:Walker.Go");
  world.frames();
  call(world, "Car:Walker.Go");
  call(world, "Other:Walker.Go");
  EXPECT_EQ(world.scene().routines().countOwnedBy(world.walker()), 2u);
  world.journal();
  world.frames();
  EXPECT_THAT(world.journal(),
              ElementsAre("Car walk 1 step 3", "Car walk 2 step 2", "Other walk 1 step 2"));
  world.frames();
  EXPECT_THAT(world.journal(), ElementsAre("Car walk 2 step 3", "Other walk 1 step 3"));
  EXPECT_EQ(world.routines(), 0u);
}

TEST(Routine, AWaitForWorkEndsInTheFirstFrameAfterTheWorkIsDone) {
  RoutineWorld world;
  auto work = std::make_shared<Completion>();
  world.walker().work = work;
  call(world, "Car:Walker.Go");
  world.frames(4);
  EXPECT_THAT(world.journal(), ElementsAre("Car walk 1 step 1", "Go returns", "Car walk 1 step 2"));
  std::thread([work] { work->finish(); }).join();  // finished elsewhere, between frames
  EXPECT_THAT(world.journal(), IsEmpty());
  world.frames();
  EXPECT_THAT(world.journal(), ElementsAre("Car walk 1 step 3"));
}

// Work that counts how often it is asked whether it is done.
class CountedWork final : public Pending {
 public:
  bool isDone() const override {
    ++asked;
    return done.isDone();
  }
  bool waitUntil(std::chrono::steady_clock::time_point deadline) const override {
    return done.waitUntil(deadline);
  }
  void whenDone(std::function<void()> ready) const override { done.whenDone(std::move(ready)); }

  Completion done;
  mutable std::atomic<int> asked{0};
};

// A hundred routines wait for one piece of work for a hundred frames: they share one wait, and
// no frame asks after the work; once it is done, all of them resume in the next frame, in the
// order they were started, and the work is asked after once.
TEST(Routine, RoutinesWaitingForOneWorkShareOneWaitThatNoFrameAsksAfter) {
  RoutineWorld world;
  auto work = std::make_shared<CountedWork>();
  world.walker().work = work;
  for (int n = 0; n < 100; ++n) call(world, "Car:Walker.Go");
  world.frames(100);
  EXPECT_EQ(world.routines(), 100u);
  EXPECT_EQ(world.scene().routines().workWaits(), 1u);
  EXPECT_EQ(work->asked.load(), 0);
  world.journal();

  std::thread([work] { work->done.finish(); }).join();
  world.frames();
  const auto journal = world.journal();
  ASSERT_EQ(journal.size(), 100u);
  EXPECT_EQ(journal.front(), "Car walk 1 step 3");
  EXPECT_EQ(journal.back(), "Car walk 100 step 3");
  EXPECT_EQ(world.routines(), 0u);
  EXPECT_EQ(world.scene().routines().workWaits(), 0u);
  EXPECT_LE(work->asked.load(), 1);
}

// Routines of one owner destroyed while they wait take their share of the wait with them; the
// others still hear of the work.
TEST(Routine, ARoutineDestroyedWhileItWaitsLeavesTheSharedWaitToTheOthers) {
  RoutineWorld world;
  auto work = std::make_shared<Completion>();
  world.walker("Car").work = work;
  world.walker("Other").work = work;
  call(world, "Car:Walker.Go");
  call(world, "Other:Walker.Go");
  world.frames();
  EXPECT_EQ(world.scene().routines().workWaits(), 1u);
  world.object("Car").destroy();
  world.frames();
  EXPECT_EQ(world.routines(), 1u);
  EXPECT_EQ(world.scene().routines().workWaits(), 1u);
  world.journal();
  work->finish();
  world.frames();
  EXPECT_THAT(world.journal(), ElementsAre("Other walk 1 step 3"));
  EXPECT_EQ(world.routines(), 0u);
}

TEST(Routine, RoutinesGoOnWhileTheirComponentIsDisabledOrItsObjectInactive) {
  RoutineWorld world;
  call(world, "Car:Walker.Go");
  world.walker().setEnabled(false);
  world.object("Car").setActive(false);
  world.frames(2);
  EXPECT_THAT(world.journal(), ElementsAre("Car walk 1 step 1", "Go returns", "Car walk 1 step 2",
                                           "Car walk 1 step 3"));
}

TEST(Routine, AFailingStepIsLoggedWithItsRoutineAndEndsThatRoutineOnly) {
  struct Case {
    int failAt;
    std::vector<std::string> journal;  // of the start and two frames
  };
  const Case cases[] = {
      // The starting operation goes on after a first step that fails.
      {1,
       {"Car walk 1 step 1", "Go returns", "Other walk 1 step 1", "Go returns",
        "Other walk 1 step 2", "Other walk 1 step 3"}},
      {2,
       {"Car walk 1 step 1", "Go returns", "Other walk 1 step 1", "Go returns", "Car walk 1 step 2",
        "Other walk 1 step 2", "Other walk 1 step 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failAt);
    RoutineWorld world;
    world.walker().failAt = c.failAt;
    call(world, "Car:Walker.Go");
    call(world, "Other:Walker.Go");
    world.frames(2);
    EXPECT_EQ(world.journal(), c.journal);
    EXPECT_THAT(world.errors(), ElementsAre("Car: Walker.Walk: std::runtime_error: step " +
                                            std::to_string(c.failAt) + " failed"));
    EXPECT_EQ(world.routines(), 0u) << "the other walk has ended by itself";
    EXPECT_EQ(world.walker().token.use_count(), 1) << "the failed routine's frame is gone";
  }
}

TEST(Routine, DestroyingTheOwnerDestroysItsRoutinesAndWhatTheyHold) {
  struct Case {
    const char* name;
    void (*destroy)(RoutineWorld&);
  };
  const Case cases[] = {
      {"the object", [](RoutineWorld& w) { w.object("Car").destroy(); }},
      {"the scene", [](RoutineWorld& w) { w.load(R"({"objects": []})"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoutineWorld world;
    world.walker().work = std::make_shared<Completion>();  // never finished
    const std::weak_ptr<int> token = world.walker().token;
    call(world, "Car:Walker.Go");
    world.frames();
    ASSERT_EQ(world.routines(), 1u);
    world.walker().token.reset();  // now the routine's frame holds the last share
    c.destroy(world);
    world.frames();
    EXPECT_EQ(world.routines(), 0u);
    EXPECT_TRUE(token.expired());
    EXPECT_THAT(world.errors(), IsEmpty());
  }
}

TEST(Routine, SettleRunsFramesUntilTheWorkUnderWayNowHasBeenResumedFor) {
  RoutineWorld world;
  auto work = std::make_shared<Completion>();
  world.walker().work = work;
  call(world, "Car:Walker.Go");
  world.frames();  // Walk 1 now waits for the work
  std::thread finisher([work] { work->finish(); });
  const std::uint64_t before = world.runtime.frameCount();
  EXPECT_EQ(world.runtime.settle(std::chrono::seconds(10)), 0u);
  finisher.join();
  EXPECT_THAT(world.journal(), ElementsAre("Car walk 1 step 1", "Go returns", "Car walk 1 step 2",
                                           "Car walk 1 step 3"));
  EXPECT_EQ(world.runtime.frameCount(), before + 1) << "frames run once the work is done";

  // Nothing under way: no frame. Work that never ends: given up on, and counted.
  EXPECT_EQ(world.runtime.settle(std::chrono::seconds(10)), 0u);
  EXPECT_EQ(world.runtime.frameCount(), before + 1);
  world.walker().work = std::make_shared<Completion>();
  call(world, "Car:Walker.Go");
  world.frames();
  EXPECT_EQ(world.runtime.settle(std::chrono::milliseconds(20)), 1u);
}

TEST(Routine, SettleWaitsForARoutineThatGoesFromOneWorkToTheNextToItsEnd) {
  RoutineWorld world;
  auto first = std::make_shared<Completion>();
  auto second = std::make_shared<Completion>();
  world.walker().work = first;
  world.walker().then = second;
  call(world, "Car:Walker.Go");
  world.frames();
  std::thread finisher([first, second] {
    first->finish();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    second->finish();
  });
  EXPECT_EQ(world.runtime.settle(std::chrono::seconds(10)), 0u);
  finisher.join();
  EXPECT_THAT(world.journal(), ElementsAre("Car walk 1 step 1", "Go returns", "Car walk 1 step 2",
                                           "Car walk 1 step 3"));
  EXPECT_EQ(world.routines(), 0u);
}

}  // namespace
}  // namespace rodovia::test
