#pragma once
// What a scenario run may do with its file picker beyond what the game does: answer the dialog
// that is open now, as the player would by choosing paths or cancelling. The headless picker
// implements it; the runner's `pick` and `cancel` actions use it.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/UiButton.h"

namespace rodovia {

class FilePickerControl {
 public:
  virtual ~FilePickerControl() = default;

  // Closes the open dialog with `paths` chosen and returns its success callback, bound to them,
  // for the runtime to deliver (contained, named after the dialog's owner). Returns what was
  // wrong when no dialog is open or the dialog does not take these paths; the dialog stays open
  // then.
  using Answer = std::variant<UiButton::Listener, std::string>;
  virtual Answer pick(std::vector<std::string> paths) = 0;
  // The same for the cancel callback.
  virtual Answer cancel() = 0;
};

}  // namespace rodovia
