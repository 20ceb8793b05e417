#include "ui/UiFonts.h"

#include <imgui.h>

#include <filesystem>
#include <system_error>

#include "host/Log.h"

namespace rodovia::ui {
namespace {

constexpr float kLoadedSize = 40.0f;  // captions are drawn at about 22 px on a 720 px screen
constexpr float kWindowFontSize = 17.0f;

bool readable(const std::string& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

UiFonts loadUiFonts(Log& log, const std::string& regular, const std::string& bold) {
  UiFonts fonts;
  if (ImGui::GetCurrentContext() == nullptr) return fonts;
  ImGuiIO& io = ImGui::GetIO();
  ImFontAtlas& atlas = *io.Fonts;
  const bool wasBuilt = atlas.IsBuilt();
  // Basic Latin and Latin-1: every letter of Portuguese.
  const ImWchar* latin1 = atlas.GetGlyphRangesDefault();

  if (!readable(regular)) {
    log.error("The UI font " + regular +
              " cannot be read (Debian's fonts-dejavu-core): letters with accents will not show");
    if (atlas.Fonts.empty()) atlas.AddFontDefault();
    fonts.text = fonts.caption = atlas.Fonts[0];
    fonts.loadedSize = fonts.text->FontSize;
    return fonts;
  }
  if (atlas.Fonts.empty())
    io.FontDefault = atlas.AddFontFromFileTTF(regular.c_str(), kWindowFontSize, nullptr, latin1);
  fonts.text = atlas.AddFontFromFileTTF(regular.c_str(), kLoadedSize, nullptr, latin1);
  fonts.caption = readable(bold)
                      ? atlas.AddFontFromFileTTF(bold.c_str(), kLoadedSize, nullptr, latin1)
                      : fonts.text;
  fonts.loadedSize = kLoadedSize;
  // The UI's renderer made the atlas's texture already: letting go of its pixels marks it
  // unbuilt, and the renderer makes it again, with the new fonts, at its next frame.
  if (wasBuilt) atlas.ClearTexData();
  return fonts;
}

}  // namespace rodovia::ui
