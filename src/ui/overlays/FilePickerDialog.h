#pragma once
// The file picker's dialog in the window: while the game has a dialog open (and its owner is
// still there), a Dear ImGui window over the game, on the picker's canvas, covers the game: the
// places on its side (the player's home folder first, the game's quick links, the root), the
// folder's folders and files as the filter and the excluded extensions let them through, a
// path field, the filter, and the game's load button beside "Cancelar". Its answer reaches the
// game with the next frame's input, as a click does, and only while the dialog's owner lives.
// Every clickable piece is named for --ui-rects: "FilePicker/Load", "FilePicker/Cancel",
// "FilePicker/Up", "FilePicker/Path", "FilePicker/Filter", "FilePicker/Place/<name>" and
// "FilePicker/Entry/<name>".

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control/FilePickerControl.h"
#include "ui/Overlay.h"
#include "ui/overlays/FilePickerBrowser.h"
#include "ui/overlays/PickerAnswer.h"

namespace rodovia {
class DialogFilePicker;
class Runtime;
}  // namespace rodovia

namespace rodovia::ui {

class UiPictures;

class FilePickerDialog final : public Overlay {
 public:
  // `pictures` (the UI back end's, for the places' icons) outlives the dialog.
  FilePickerDialog(Runtime& runtime, DialogFilePicker& picker, UiPictures& pictures);
  ~FilePickerDialog() override;
  FilePickerDialog(const FilePickerDialog&) = delete;
  FilePickerDialog& operator=(const FilePickerDialog&) = delete;

  void step(Runtime& runtime) override;
  void draw(int width, int height) override;
  bool handleEvent(const InputEvent& event) override;
  bool coversGame() const override { return open_; }
  bool leaveField() override;
  void addClickableRects(Rects& out) const override;

  // Told of every answer as it reaches the game: the paths chosen, or nothing for a cancel.
  using AnswerWatch = PickerAnswerWatch;
  void watch(AnswerWatch watch) { watch_ = std::move(watch); }

 private:
  void drawPlaces(float height);
  void drawEntries(float height);
  void drawFooter(const std::string& loadText);
  // Keeps the last item's rectangle under `name`, clipped to the area it is drawn in.
  void keepRect(const std::string& name);
  void shown(const std::filesystem::path& folder);
  // `chosen`: the paths picked, or nothing for a cancel.
  void answer(FilePickerControl::Answer answer, std::optional<std::vector<std::string>> chosen);
  void choose(std::vector<std::string> paths);

  Runtime& runtime_;
  DialogFilePicker& picker_;
  FilePickerBrowser browser_;
  std::uint64_t dialog_ = 0;  // the picker's count of dialogs when this one was shown
  bool open_ = false;
  bool raise_ = false;       // a dialog just shown comes in front of every other window
  std::string path_;         // the path field's text
  bool typingPath_ = false;  // the path field had the keyboard in the last frame
  bool enter_ = false;       // Enter went down while it had: the path is taken in this frame
  bool leavePath_ = false;   // Escape went down while it had: the field lets the keyboard go
  Rects rects_;
  AnswerWatch watch_;
  UiPictures& icons_;
};

}  // namespace rodovia::ui
