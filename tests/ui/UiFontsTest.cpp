// The UI's fonts: DejaVu Sans with the Latin-1 letters Portuguese captions need, a small one
// first for ImGui's own windows; without the font file, ImGui's built-in font and one error line.

#include <imgui.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/Log.h"
#include "ui/UiFonts.h"

namespace rodovia::ui {
namespace {

struct Lines : Log {
  void info(std::string_view text) override { infos.emplace_back(text); }
  void error(std::string_view text) override { errors.emplace_back(text); }
  std::vector<std::string> infos;
  std::vector<std::string> errors;
};

class Context {
 public:
  Context() : context_(ImGui::CreateContext()) {}
  ~Context() { ImGui::DestroyContext(context_); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

 private:
  ImGuiContext* context_;
};

void build() {
  unsigned char* pixels = nullptr;
  int w = 0;
  int h = 0;
  ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
}

TEST(UiFonts, DejaVuCarriesTheAccentedLettersOfTheCaptions) {
  Context context;
  Lines log;
  const UiFonts fonts = loadUiFonts(log);
  build();
  EXPECT_TRUE(log.errors.empty());
  ASSERT_NE(fonts.text, nullptr);
  ASSERT_NE(fonts.caption, nullptr);
  EXPECT_NE(fonts.text, fonts.caption);  // captions are bold
  EXPECT_FLOAT_EQ(fonts.loadedSize, 40.0f);
  // ImGui's own windows got a small DejaVu first, as their default.
  EXPECT_EQ(ImGui::GetIO().Fonts->Fonts.Size, 3);
  EXPECT_EQ(ImGui::GetIO().FontDefault, ImGui::GetIO().Fonts->Fonts[0]);
  for (ImFont* font : {fonts.text, fonts.caption, ImGui::GetIO().Fonts->Fonts[0]}) {
    // "Próximo", "Concessionária", "Começar", "Padrão", "Voltar à cidade", "média".
    for (ImWchar letter : {u'ó', u'á', u'ç', u'ã', u'à', u'é', u'ê', u'í', u'ú', u'õ', u'Ç'}) {
      SCOPED_TRACE(static_cast<int>(letter));
      EXPECT_NE(font->FindGlyphNoFallback(letter), nullptr);
    }
  }
}

TEST(UiFonts, WithoutTheFontFileTheBuiltInFontServesAndOneLineSaysSo) {
  Context context;
  Lines log;
  const UiFonts fonts = loadUiFonts(log, "/nonexistent/DejaVuSans.ttf", "/nonexistent/Bold.ttf");
  build();
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("/nonexistent/DejaVuSans.ttf"), std::string::npos);
  EXPECT_NE(log.errors[0].find("fonts-dejavu-core"), std::string::npos);
  ASSERT_NE(fonts.text, nullptr);
  EXPECT_EQ(fonts.text, fonts.caption);
  EXPECT_EQ(ImGui::GetIO().Fonts->Fonts.Size, 1);
  EXPECT_NE(fonts.text->FindGlyphNoFallback(u'A'), nullptr);
}

TEST(UiFonts, ABoldFileMissingLeavesCaptionsInTheRegularFont) {
  Context context;
  Lines log;
  const UiFonts fonts = loadUiFonts(log, kUiFontFile, "/nonexistent/Bold.ttf");
  build();
  EXPECT_TRUE(log.errors.empty());
  EXPECT_EQ(fonts.text, fonts.caption);
  EXPECT_NE(fonts.caption->FindGlyphNoFallback(u'ó'), nullptr);
}

}  // namespace
}  // namespace rodovia::ui
