// A scene file, as a level designer's mistake or a hostile download would give it: read, and
// when it reads, loaded and played for two frames, every button clicked, and one more frame.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/SceneDocument.h"
#include "fuzz/FuzzWorld.h"
#include "host/UiButton.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rodovia;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ParsedScene parsed = parseScene(text, "Fuzz.json", "Fuzz", fuzz::gameRegistry());
  if (!parsed.problems.empty()) return 0;  // refused whole, as it should be

  fuzz::FuzzWorld world;
  Runtime& runtime = world.runtime();
  runtime.replaceScene(parsed.document);
  runtime.frame();
  runtime.frame();
  std::vector<SceneObject> buttons;
  for (std::size_t i = 0; i < runtime.scene().componentCount(); ++i)
    if (auto* button = dynamic_cast<UiButton*>(runtime.scene().entry(i).component.get()))
      buttons.push_back(button->object());
  // A click may destroy what a later button sits on: click() ignores a dead object.
  for (SceneObject b : buttons)
    if (b.alive()) runtime.click(b);
  runtime.frame();
  return 0;
}
