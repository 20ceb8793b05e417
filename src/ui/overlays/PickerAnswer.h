#pragma once
// How a front end's answer to the file picker's dialog reaches the game, for every front end that
// asks the player (the window's dialog, a browser page's file chooser): with the next frame's
// input, as a click does, and only while the dialog's owner lives; a watch (the session's
// recorder) is told as it arrives.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "control/FilePickerControl.h"

namespace rodovia {
class Runtime;
}

namespace rodovia::ui {

// Told of every answer as it reaches the game: the paths chosen, or nothing for a cancel.
using PickerAnswerWatch = std::function<void(const std::optional<std::vector<std::string>>& paths)>;

// `answer` is the picker's (DialogFilePicker::answerPick or answerCancel); a problem with it is
// logged as the picker's error. `chosen`: the paths picked, or nothing for a cancel.
void deliverPickerAnswer(Runtime& runtime, FilePickerControl::Answer answer,
                         const PickerAnswerWatch& watch,
                         std::optional<std::vector<std::string>> chosen);

}  // namespace rodovia::ui
