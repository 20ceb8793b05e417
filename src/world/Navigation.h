#pragma once
// Two button-driven components without fields: loading a scene by name and opening a web page.
// The scene's bindings supply the argument.

#include <string>

#include "host/Component.h"
#include "host/Describe.h"
#include "host/Services.h"

namespace rodovia {

class LevelLoader : public Component {
 public:
  static constexpr const char* typeName = "LevelLoader";
  static void describe(Describer<LevelLoader>& d) {
    d.operation("LoadLevel", &LevelLoader::LoadLevel);
  }
  void LoadLevel(const std::string& levelName) { services().loadScene(levelName); }
};

class OpenBrowser : public Component {
 public:
  static constexpr const char* typeName = "OpenBrowser";
  static void describe(Describer<OpenBrowser>& d) {
    d.operation("OpenHTML", &OpenBrowser::OpenHTML);
  }
  void OpenHTML(const std::string& url) { services().openUrl(url); }
};

}  // namespace rodovia
