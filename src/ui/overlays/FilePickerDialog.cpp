#include "ui/overlays/FilePickerDialog.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>

#include "platform/files/DialogFilePicker.h"
#include "ui/UiPictures.h"
#include "ui/overlays/PickerAnswer.h"

namespace rodovia::ui {
namespace {

constexpr ImGuiWindowFlags kDialogFlags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove |
                                          ImGuiWindowFlags_NoResize |
                                          ImGuiWindowFlags_NoSavedSettings;

// Over the game's UI, under the dialog's window.
const ImU32 kBackdrop = IM_COL32(20, 20, 26, 235);

std::array<int, 4> wholePixels(ImVec2 min, ImVec2 max) {
  const int x0 = static_cast<int>(std::lround(min.x));
  const int y0 = static_cast<int>(std::lround(min.y));
  return {x0, y0, static_cast<int>(std::lround(max.x)) - x0,
          static_cast<int>(std::lround(max.y)) - y0};
}

}  // namespace

FilePickerDialog::FilePickerDialog(Runtime& runtime, DialogFilePicker& picker, UiPictures& pictures)
    : runtime_(runtime), picker_(picker), icons_(pictures) {}

FilePickerDialog::~FilePickerDialog() = default;

void FilePickerDialog::step(Runtime& /*runtime*/) {
  const LoadDialog* dialog = picker_.liveDialog();
  // Answered, or its owner went with a scene: nothing is left to choose for.
  open_ = dialog != nullptr;
  if (!open_ || picker_.dialogsOpened() == dialog_) return;
  dialog_ = picker_.dialogsOpened();
  browser_.start(*dialog, picker_.settings(), picker_.home());
  shown(browser_.listing().folder);
  raise_ = true;
}

bool FilePickerDialog::handleEvent(const InputEvent& event) {
  // Enter is seen here, as it goes down, rather than through ImGui's key state, which misses a
  // press that is let go of again within one frame.
  if (open_ && typingPath_ && event.kind == InputEvent::Kind::KeyDown && event.key == Key::Enter)
    enter_ = true;
  return false;  // covering the game keeps it from the game anyway
}

bool FilePickerDialog::leaveField() {
  // Escape in the path field leaves the field (keeping what was typed), not the game.
  if (!open_ || !typingPath_) return false;
  leavePath_ = true;
  return true;
}

void FilePickerDialog::shown(const std::filesystem::path& folder) {
  path_ = folder.string();
}

void FilePickerDialog::keepRect(const std::string& name) {
  if (!ImGui::IsItemVisible()) return;
  // Clipped to the window (or the scrolled list) it lies in: only what shows is there to click.
  const ImVec2 clipMin = ImGui::GetWindowPos();
  const ImVec2 clipMax(clipMin.x + ImGui::GetWindowWidth(), clipMin.y + ImGui::GetWindowHeight());
  const ImVec2 itemMin = ImGui::GetItemRectMin();
  const ImVec2 itemMax = ImGui::GetItemRectMax();
  const ImVec2 min(std::max(itemMin.x, clipMin.x), std::max(itemMin.y, clipMin.y));
  const ImVec2 max(std::min(itemMax.x, clipMax.x), std::min(itemMax.y, clipMax.y));
  if (max.x - min.x < 1.0f || max.y - min.y < 1.0f) return;
  rects_.emplace_back(name, wholePixels(min, max));
}

void FilePickerDialog::addClickableRects(Rects& out) const {
  out.insert(out.end(), rects_.begin(), rects_.end());
}

void FilePickerDialog::answer(FilePickerControl::Answer answer,
                              std::optional<std::vector<std::string>> chosen) {
  open_ = false;
  deliverPickerAnswer(runtime_, std::move(answer), watch_, std::move(chosen));
}

void FilePickerDialog::choose(std::vector<std::string> paths) {
  if (paths.empty()) return;
  std::vector<std::string> chosen = paths;
  answer(picker_.answerPick(std::move(paths)), std::move(chosen));
}

void FilePickerDialog::drawPlaces(float height) {
  ImGui::BeginChild("places", ImVec2(ImGui::GetFontSize() * 13.0f, height), true);
  const float iconSize = ImGui::GetTextLineHeight();
  for (const PickerPlace& place : browser_.places()) {
    ImGui::PushID(place.folder.c_str());
    if (place.icon) {
      ImGui::Image(icons_.bind(place.icon), ImVec2(iconSize, iconSize));
      ImGui::SameLine();
    }
    const bool here = place.folder == browser_.listing().folder;
    if (ImGui::Selectable(place.name.c_str(), here)) {
      browser_.open(place.folder);
      shown(browser_.listing().folder);
    }
    keepRect("FilePicker/Place/" + place.name);
    ImGui::PopID();
  }
  ImGui::EndChild();
}

void FilePickerDialog::drawEntries(float height) {
  ImGui::BeginChild("entries", ImVec2(0.0f, height), true);
  const FolderListing& listing = browser_.listing();
  if (!listing.readable()) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.55f, 0.45f, 1.0f));
    ImGui::TextWrapped("Não é possível ler esta pasta: %s", listing.problem.c_str());
    ImGui::PopStyleColor();
  } else if (listing.entries.empty()) {
    ImGui::TextDisabled("Nada aqui para escolher");
  }
  // A click may read another folder into the listing: it is acted on once the rows are drawn.
  std::optional<std::size_t> clicked;
  bool twice = false;
  bool adding = false;
  ImGuiListClipper clipper;
  clipper.Begin(static_cast<int>(listing.entries.size()));
  while (clipper.Step()) {
    for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
      const auto i = static_cast<std::size_t>(row);
      const PickerEntry& entry = listing.entries[i];
      const std::string label = entry.folder ? entry.name + "/" : entry.name;
      ImGui::PushID(row);
      if (ImGui::Selectable(label.c_str(), browser_.selected(i),
                            ImGuiSelectableFlags_AllowDoubleClick)) {
        clicked = i;
        twice = ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
        adding = ImGui::GetIO().KeyCtrl;
      }
      keepRect("FilePicker/Entry/" + entry.name);
      ImGui::PopID();
    }
  }
  clipper.End();
  if (listing.leftOut > 0) ImGui::TextDisabled("… e mais %zu itens", listing.leftOut);
  ImGui::EndChild();
  if (!clicked) return;
  if (!twice) {
    browser_.click(*clicked, adding);
  } else if (auto paths = browser_.activate(*clicked)) {
    choose(std::move(*paths));
  } else {
    shown(browser_.listing().folder);
  }
}

void FilePickerDialog::drawFooter(const std::string& loadText) {
  if (!browser_.message().empty()) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.8f, 0.4f, 1.0f));
    ImGui::TextUnformatted(browser_.message().c_str());
    ImGui::PopStyleColor();
  } else {
    ImGui::NewLine();
  }
  const auto& filters = browser_.filters();
  ImGui::SetNextItemWidth(ImGui::GetFontSize() * 22.0f);
  const char* current =
      browser_.filter() < filters.size() ? filters[browser_.filter()].label.c_str() : "";
  if (ImGui::BeginCombo("##filter", current)) {
    for (std::size_t i = 0; i < filters.size(); ++i) {
      ImGui::PushID(static_cast<int>(i));
      if (ImGui::Selectable(filters[i].label.c_str(), i == browser_.filter()))
        browser_.setFilter(i);
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  keepRect("FilePicker/Filter");

  const ImGuiStyle& style = ImGui::GetStyle();
  const float cancelWidth = ImGui::CalcTextSize("Cancelar").x + style.FramePadding.x * 2.0f;
  const float loadWidth = ImGui::CalcTextSize(loadText.c_str()).x + style.FramePadding.x * 2.0f;
  ImGui::SameLine(std::max(
      ImGui::GetCursorPosX(),
      ImGui::GetWindowContentRegionMax().x - cancelWidth - loadWidth - style.ItemSpacing.x));
  if (ImGui::Button("Cancelar")) answer(picker_.answerCancel(), std::nullopt);
  keepRect("FilePicker/Cancel");
  ImGui::SameLine();
  std::vector<std::string> chosen = open_ ? browser_.chosen() : std::vector<std::string>{};
  ImGui::BeginDisabled(chosen.empty());
  if (ImGui::Button(loadText.c_str()) && !chosen.empty()) choose(std::move(chosen));
  ImGui::EndDisabled();
  if (!browser_.chosen().empty()) keepRect("FilePicker/Load");
}

void FilePickerDialog::draw(int /*width*/, int /*height*/) {
  rects_.clear();
  if (!open_) return;
  const LoadDialog* dialog = picker_.liveDialog();
  if (dialog == nullptr) {
    open_ = false;
    return;
  }
  // Copied: an answer given while drawing closes the dialog these come from.
  const std::string title = dialog->title.empty() ? "Abrir" : dialog->title;
  const std::string loadText = dialog->loadButtonText.empty() ? "Carregar" : dialog->loadButtonText;

  const ImGuiIO& io = ImGui::GetIO();
  // While the dialog is open the game lies dimmed behind it; the dim goes with the dialog, so
  // whatever the game leaves of its picker canvas hides nothing once the dialog has closed.
  ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0.0f, 0.0f), io.DisplaySize, kBackdrop);
  const ImVec2 size(std::min(io.DisplaySize.x * 0.92f, 960.0f),
                    std::min(io.DisplaySize.y * 0.9f, 620.0f));
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f),
                          ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(size, ImGuiCond_Always);
  // No window has the keyboard then, so the path field lets it go.
  if (std::exchange(leavePath_, false)) ImGui::SetWindowFocus(nullptr);
  if (raise_) ImGui::SetNextWindowFocus();
  raise_ = false;
  // "###" keeps one window whatever the title: its state is the dialog's, not the text's.
  if (ImGui::Begin((title + "###FilePicker").c_str(), nullptr, kDialogFlags)) {
    if (ImGui::Button("Acima")) {
      browser_.up();
      shown(browser_.listing().folder);
    }
    keepRect("FilePicker/Up");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-1.0f);
    ImGui::InputText("##path", &path_, ImGuiInputTextFlags_AutoSelectAll);
    typingPath_ = ImGui::IsItemActive() || ImGui::IsItemDeactivated();
    keepRect("FilePicker/Path");
    if (std::exchange(enter_, false)) {
      if (auto paths = browser_.submit(path_))
        choose(std::move(*paths));
      else if (browser_.message().empty())
        shown(browser_.listing().folder);
    }

    const ImGuiStyle& style = ImGui::GetStyle();
    const float footer = ImGui::GetFrameHeightWithSpacing() +
                         ImGui::GetTextLineHeightWithSpacing() + style.ItemSpacing.y;
    const float listHeight = std::max(ImGui::GetContentRegionAvail().y - footer,
                                      ImGui::GetTextLineHeightWithSpacing() * 3.0f);
    drawPlaces(listHeight);
    ImGui::SameLine();
    if (open_) drawEntries(listHeight);
    if (open_) drawFooter(loadText);
  }
  ImGui::End();
  if (!open_) rects_.clear();
}

}  // namespace rodovia::ui
