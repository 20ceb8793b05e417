/*
 * Drives a Runtime for tests: scene text is parsed against the filled registry, and the document
 * goes to the runtime only if it had no problems. Log lines are sorted into two lists, which
 * journal() and errors() hand over and leave empty. Failures are added without stopping the test.
 */
#include "support/TestWorld.h"

#include <utility>

#include <gtest/gtest.h>

#include "support/TestRegistry.h"

namespace rodovia::test {

namespace {
Registry filledRegistry() {
  Registry r;
  addTestComponents(r);
  return r;
}
}  // namespace

// The class declares registry, log and runtime in that order, so the runtime is built after the
// two it is given and destroyed before them.
TestWorld::TestWorld(SceneCatalogue catalogue)
    : registry(filledRegistry()), runtime(registry, log, std::move(catalogue)) {}

ParsedScene TestWorld::parse(std::string_view json) const {
  return parseScene(json, kTestFile, kTestScene, registry);
}

std::vector<Problem> TestWorld::load(std::string_view json) {
  ParsedScene parsed = parse(json);
  for (const Problem& p : parsed.problems) ADD_FAILURE() << "the scene does not read: " << p.text();
  if (!parsed.problems.empty()) return {};
  return runtime.replaceScene(parsed.document);
}

void TestWorld::frames(int count) {
  for (int i = 0; i < count; ++i) runtime.frame();
}

Runtime::Click TestWorld::click(std::string_view path) {
  return runtime.click(object(path));
}

SceneObject TestWorld::object(std::string_view path) {
  SceneObject found = scene().find(path);
  if (!found.isSet()) ADD_FAILURE() << "no object at \"" << path << "\"";
  return found;
}

void TestWorld::drain() {
  // One take() brings both kinds of line, so those the caller did not ask for wait in the other
  // list for its own call.
  for (LogLine& line : log.take()) (line.error ? errors_ : info_).push_back(std::move(line.text));
}

std::vector<std::string> TestWorld::journal() {
  drain();
  return std::exchange(info_, {});
}

std::vector<std::string> TestWorld::errors() {
  drain();
  return std::exchange(errors_, {});
}

}  // namespace rodovia::test
