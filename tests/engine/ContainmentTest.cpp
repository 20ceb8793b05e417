// Exception containment: whatever a hook, binding or listener throws becomes one error line
// naming the object, component, operation and failure; the work done before the throw stays
// done, every other component still runs, and so does the next frame.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TestWorld.h"
#include "support/Thrower.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Failure {
  const char* kind;      // the Thrower's kind
  const char* reported;  // what the error line says after the operation
};

const Failure kFailures[] = {
    {"runtime_error", "std::runtime_error: the engine overheated"},
    {"bad_alloc", "std::bad_alloc: out of memory"},
    {"int", "unknown exception: an exception that is not a std::exception"},
    {"MissingReference", "MissingReference: target is not set"},
    {"IndexOutOfRange", "IndexOutOfRange: index 2 is outside slots (length 2)"},
};

std::vector<std::string> times(int n, const std::string& line) {
  return std::vector<std::string>(static_cast<std::size_t>(n), line);
}

TEST(Containment, AThrowingHookIsLoggedOncePerOccurrenceAndEverythingElseRuns) {
  struct Hook {
    const char* name;
    int occurrences;  // in a load and two frames
  };
  const Hook hooks[] = {{"onCreate", 1}, {"onStart", 1}, {"onFrame", 2}};
  for (const Failure& f : kFailures) {
    for (const Hook& h : hooks) {
      SCOPED_TRACE(std::string(f.kind) + " in " + h.name);
      TestWorld world;
      world.load(std::string(R"({"objects": [
        {"name": "Before", "components": [{"type": "Recorder"}]},
        {"name": "Rig", "children": [{"name": "Boom", "components": [
            {"type": "Thrower", "fields": {"kind": ")") +
                 f.kind + R"(", "in": ")" + h.name + R"("}}]}]},
        {"name": "After", "components": [{"type": "Recorder"}]}]})");
      world.frames(2);
      EXPECT_EQ(world.errors(), times(h.occurrences, std::string("Rig/Boom: Thrower.") + h.name +
                                                         ": " + f.reported));
      EXPECT_EQ(world.component<Thrower>("Rig/Boom").steps, h.occurrences);
      EXPECT_THAT(world.journal(),
                  ElementsAre("Before onCreate @1", "After onCreate @1", "Before onStart @1",
                              "After onStart @1", "Before onFrame @1", "After onFrame @1",
                              "Before onFrame @2", "After onFrame @2"));
    }
  }
}

// The button's bindings are Boom.Fire then Other.Poke; Boom and Other also listen from code, in
// that order. Each of the four is contained on its own.
TEST(Containment, EachBindingAndListenerOfAClickIsContainedOnItsOwn) {
  for (const Failure& f : kFailures) {
    SCOPED_TRACE(f.kind);
    TestWorld world;
    world.load(std::string(R"({"objects": [
      {"name": "Button", "components": [
          {"type": "UiButton", "onClick": ["Rig/Boom:Thrower.Fire", "Other:Recorder.Poke"]}]},
      {"name": "Rig", "children": [{"name": "Boom", "components": [
          {"type": "Thrower", "fields": {"listenTo": "Button", "kind": ")") +
               f.kind + R"("}}]}]},
      {"name": "Other", "components": [{"type": "Recorder", "fields": {"listenTo": "Button"}}]}
    ]})");
    world.journal();
    ASSERT_EQ(world.click("Button"), Runtime::Click::Delivered);
    EXPECT_EQ(world.errors(), times(2, std::string("Rig/Boom: Thrower.Fire: ") + f.reported));
    EXPECT_THAT(world.journal(), ElementsAre("Other Poke @1", "Other Poke @1"));
    EXPECT_EQ(world.component<Thrower>("Rig/Boom").steps, 2);
    world.frames();
    EXPECT_THAT(world.journal(), ElementsAre("Other onStart @1", "Other onFrame @1"));
    EXPECT_THAT(world.errors(), IsEmpty());
  }
}

}  // namespace
}  // namespace rodovia::test
