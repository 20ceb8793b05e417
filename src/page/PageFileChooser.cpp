#include "page/PageFileChooser.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "host/Log.h"
#include "platform/files/DialogFilePicker.h"

namespace rodovia::page {
namespace {

// The chooser's JavaScript half is the page's (page.js): Module.fileChooser holds its state,
// "open" until the player has chosen ("chosen", with the paths) or closed it ("cancelled").
// clang-format off
EM_JS(void, openTheChooser, (const char* accept, int multiple, int dialog), {
  Module.openFileChooser(UTF8ToString(accept), multiple !== 0, "/tmp/chosen/" + dialog);
});

// 0 while open, 1 chosen, 2 cancelled.
EM_JS(int, chooserState, (), {
  const chooser = Module.fileChooser;
  if (!chooser || chooser.state === "open") return 0;
  return chooser.state === "chosen" ? 1 : 2;
});

// The chosen paths, one a line; to be freed.
EM_JS(char*, chosenPaths, (), {
  return allocateUTF8(Module.fileChooser.paths.join("\n"));
});
// clang-format on

// ".mp3,.ogg": the extensions of every filter (the chooser shows one list); empty for any file.
std::string acceptedExtensions(const DialogFilePicker::Settings& settings) {
  if (settings.showAllFilesFilter) return {};
  std::string accept;
  for (const FileFilter& filter : settings.filters)
    for (const std::string& extension : filter.extensions)
      accept += (accept.empty() ? "" : ",") + extension;
  return accept;
}

}  // namespace

void PageFileChooser::step(Runtime& runtime) {
  const LoadDialog* dialog = picker_.liveDialog();
  if (dialog == nullptr) {  // answered, or its owner went with a scene
    open_ = false;
    return;
  }
  if (!open_ && picker_.dialogsOpened() != dialog_) {
    dialog_ = picker_.dialogsOpened();
    if (dialog->pickMode == PickMode::Folders) {
      runtime.log().error("file picker: a page has no folders to choose from");
      ui::deliverPickerAnswer(runtime, picker_.answerCancel(), watch_, std::nullopt);
      return;
    }
    openTheChooser(acceptedExtensions(picker_.settings()).c_str(),
                   dialog->allowMultiSelection ? 1 : 0, static_cast<int>(dialog_));
    open_ = true;
    return;
  }
  if (!open_) return;
  const int state = chooserState();
  if (state == 0) return;
  open_ = false;
  if (state == 2) return ui::deliverPickerAnswer(runtime, picker_.answerCancel(), watch_, {});
  const std::unique_ptr<char, decltype(&std::free)> text(chosenPaths(), &std::free);
  std::vector<std::string> paths;
  std::istringstream lines(text.get());
  for (std::string line; std::getline(lines, line);) paths.push_back(line);
  std::vector<std::string> chosen = paths;
  ui::deliverPickerAnswer(runtime, picker_.answerPick(std::move(paths)), watch_, std::move(chosen));
}

}  // namespace rodovia::page
