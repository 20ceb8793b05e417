#pragma once
// City loaded from the project's scenes with every game component, for the tests of its screens
// as a player meets them: clicks, zone entries and frames, and the screen's laid-out items.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "engine/GameLog.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/SceneCatalogue.h"
#include "ui/UiScene.h"

namespace rodovia::ui {

class CityUnderTest {
 public:
  CityUnderTest()
      : runtime_(registry(), log_, SceneCatalogue(std::string(RODOVIA_SOURCE_DIR) + "/scenes")) {
    const auto problem = runtime_.loadSceneNow("City");
    EXPECT_FALSE(problem.has_value()) << *problem;
    runtime_.frame();
  }

  SceneObject object(const std::string& path) {
    const SceneObject o = runtime_.scene().find(path);
    EXPECT_TRUE(o.alive()) << path;
    return o;
  }
  void click(const std::string& path) {
    EXPECT_EQ(runtime_.click(object(path)), Runtime::Click::Delivered) << path;
    runtime_.frame();
  }
  // As if the character walked into the volume there, or out of it.
  void enter(const std::string& path) {
    runtime_.deliverTrigger(object(path), true);
    runtime_.frame();
  }
  void leave(const std::string& path) {
    runtime_.deliverTrigger(object(path), false);
    runtime_.frame();
  }
  void frame() { runtime_.frame(); }
  std::vector<UiItem> screen(int width = 1280, int height = 720) {
    return UiScene(runtime_.registry()).collect(runtime_.scene(), width, height);
  }
  Runtime& runtime() { return runtime_; }

 private:
  static const Registry& registry() {
    static const Registry r = [] {
      Registry made;
      addAllComponents(made);
      return made;
    }();
    return r;
  }
  GameLog log_;
  Runtime runtime_;
};

}  // namespace rodovia::ui
