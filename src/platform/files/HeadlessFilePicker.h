#pragma once
// The file picker of headless runs and of scripts played in the window: the dialog picker
// (DialogFilePicker) that the scenario's `pick` and `cancel` actions answer through
// FilePickerControl, as the player would.

#include "control/FilePickerControl.h"
#include "platform/files/DialogFilePicker.h"

namespace rodovia {

class HeadlessFilePicker final : public DialogFilePicker, public FilePickerControl {
 public:
  using DialogFilePicker::DialogFilePicker;

  // FilePickerControl
  Answer pick(std::vector<std::string> paths) override { return answerPick(std::move(paths)); }
  Answer cancel() override { return answerCancel(); }
};

}  // namespace rodovia
