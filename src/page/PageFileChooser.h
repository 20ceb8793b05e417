#pragma once
// The file picker's dialog in a browser page: the page's own file chooser. When the game opens a
// load dialog, the page's chooser opens on the files its filters let through; the files the
// player chooses are copied into the page's file system (/tmp/chosen/N/, N counting the dialogs)
// and their paths answer the dialog, and closing the chooser cancels it. While it is open it
// covers the game. A page holds no folders to choose from, so a dialog for folders alone is
// cancelled with a line in the log.

#include <cstdint>

#include "ui/Overlay.h"
#include "ui/overlays/PickerAnswer.h"

namespace rodovia {
class DialogFilePicker;
}

namespace rodovia::page {

class PageFileChooser final : public ui::Overlay {
 public:
  explicit PageFileChooser(DialogFilePicker& picker) : picker_(picker) {}

  void step(Runtime& runtime) override;
  bool coversGame() const override { return open_; }
  void watch(ui::PickerAnswerWatch watch) { watch_ = std::move(watch); }

 private:
  DialogFilePicker& picker_;
  std::uint64_t dialog_ = 0;  // the picker's count of dialogs when the chooser opened for one
  bool open_ = false;
  ui::PickerAnswerWatch watch_;
};

}  // namespace rodovia::page
