#include "ui/overlays/PickerAnswer.h"

#include <utility>
#include <variant>

#include "engine/Runtime.h"
#include "host/Log.h"

namespace rodovia::ui {

void deliverPickerAnswer(Runtime& runtime, FilePickerControl::Answer answer,
                         const PickerAnswerWatch& watch,
                         std::optional<std::vector<std::string>> chosen) {
  if (const auto* problem = std::get_if<std::string>(&answer)) {
    runtime.log().error("file picker: " + *problem);
    return;
  }
  // The watch is copied along: the answer may reach the game after the dialog has gone.
  runtime.queue([runtime = &runtime, callback = std::get<UiButton::Listener>(std::move(answer)),
                 watch, chosen = std::move(chosen)] {
    if (!callback.target.alive()) return;
    if (watch) watch(chosen);
    runtime->invoke(callback);
  });
}

}  // namespace rodovia::ui
