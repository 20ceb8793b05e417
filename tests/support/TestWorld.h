#pragma once
// A runtime on the test registry, with what most runtime tests need: loading a scene from JSON
// text, running frames, finding objects and components, and reading the log as two lists, the
// info lines (the Recorders' journal) and the error lines.

#include <string>
#include <string_view>
#include <vector>

#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"

namespace rodovia::test {

// The file and scene name under which scene text is read.
inline constexpr const char* kTestFile = "Test.json";
inline constexpr const char* kTestScene = "Test";

class TestWorld {
 public:
  explicit TestWorld(SceneCatalogue catalogue = {});

  // Reads `json` as the scene "Test"; a scene that does not read is a test failure and loads
  // nothing. Returns what did not link.
  std::vector<Problem> load(std::string_view json);
  ParsedScene parse(std::string_view json) const;

  void frames(int count = 1);
  Runtime::Click click(std::string_view path);

  Scene& scene() { return runtime.scene(); }
  // The object at `path`; an empty handle (and a test failure) when there is none.
  SceneObject object(std::string_view path);
  template <class T>
  T& component(std::string_view path) {
    return object(path).getComponent<T>();
  }

  // The lines logged since the previous call of the same function.
  std::vector<std::string> journal();
  std::vector<std::string> errors();

  Registry registry;
  GameLog log;
  Runtime runtime;

 private:
  void drain();

  std::vector<std::string> info_;
  std::vector<std::string> errors_;
};

}  // namespace rodovia::test
