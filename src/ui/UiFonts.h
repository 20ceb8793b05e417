#pragma once
// The UI's fonts. Dear ImGui's built-in font has ASCII letters only in practice, and the game's
// captions are Portuguese ("Próximo", "Ajustes"), so the UI loads DejaVu Sans (Debian's
// fonts-dejavu-core) with its Latin-1 letters, large enough to stay sharp when scaled down to a
// caption; without it the UI falls back to the built-in font and says so once.

#include <string>

struct ImFont;

namespace rodovia {
class Log;
}

namespace rodovia::ui {

inline constexpr const char* kUiFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kUiBoldFontFile =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct UiFonts {
  ImFont* text = nullptr;     // texts and fields
  ImFont* caption = nullptr;  // button captions
  float loadedSize = 13.0f;   // the pixel size the glyphs were made at
};

// Adds the fonts to the current ImGui context's atlas (before its first frame, or rebuilding
// the atlas's texture when it was made already). When the atlas holds no font yet, a small
// DejaVu goes first, so ImGui's own windows (the file picker) show accents too. `regular` and
// `bold` are the font files; a missing one is reported on `log` as one error line.
UiFonts loadUiFonts(Log& log, const std::string& regular = kUiFontFile,
                    const std::string& bold = kUiBoldFontFile);

}  // namespace rodovia::ui
