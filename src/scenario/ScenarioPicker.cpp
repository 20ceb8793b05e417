// The file picker's scenario steps: `pick "path" ...` and `cancel` answer the dialog open now,
// as the player would; the answer reaches the game at once, between frames.

#include <string>
#include <vector>

#include "control/FilePickerControl.h"
#include "host/FilePicker.h"
#include "scenario/ScenarioRunner.h"
#include "scenario/ScenarioSteps.h"

namespace rodovia {
namespace {

// How many paths one `pick` may give: more than any dialog shows at once.
constexpr std::size_t kMaxPickedPaths = 64;

// The run's picker, if a script can answer it; reported when not.
FilePickerControl* control(ScenarioRunner& r) {
  FilePicker* picker = r.runtime().platform().filePicker;
  auto* answerable = dynamic_cast<FilePickerControl*>(picker);
  if (answerable == nullptr)
    r.fail("a file picker in this run that a script answers",
           picker == nullptr ? "none" : "one that the player answers");
  return answerable;
}

Step answer(FilePickerControl::Answer (*how)(FilePickerControl&, std::vector<std::string>),
            std::vector<std::string> paths) {
  return runs([how, paths](ScenarioRunner& r) {
    FilePickerControl* picker = control(r);
    if (picker == nullptr) return;
    auto answer = how(*picker, paths);
    if (auto* problem = std::get_if<std::string>(&answer))
      return r.fail("an open file dialog to answer", *problem);
    const auto& callback = std::get<UiButton::Listener>(answer);
    // A dialog whose owner is gone closes without a word, as the canvas it was drawn on did.
    if (callback.target.alive()) r.runtime().invoke(callback);
  });
}

}  // namespace

Step pickAction(const ScriptLine& line) {
  std::vector<std::string> paths;
  for (const Word& word : line.words(1, kMaxPickedPaths)) paths.push_back(quotedText(line, word));
  return answer(
      [](FilePickerControl& c, std::vector<std::string> p) { return c.pick(std::move(p)); },
      std::move(paths));
}

Step cancelAction(const ScriptLine& line) {
  line.words(0, 0);
  return answer([](FilePickerControl& c, std::vector<std::string>) { return c.cancel(); }, {});
}

}  // namespace rodovia
