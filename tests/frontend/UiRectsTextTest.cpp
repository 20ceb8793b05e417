// The --ui-rects file: valid JSON whatever bytes the paths hold.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frontend/UiRectsText.h"

namespace rodovia::frontend {
namespace {

TEST(UiRectsText, EveryElementByItsPathAndANameThatIsNotUtf8IsWrittenWithAReplacement) {
  // A folder the picker lists may hold a file whose name is Latin-1 ("m\xfasica"), or cut in the
  // middle of a character.
  const ui::Overlay::Rects rects = {
      {"MainMenu/Controls/ChooseCar1", {10, 20, 30, 40}},
      {"Picker/Files/m\xfasica.mp3", {0, 0, 1280, 24}},
      {"Picker/Files/\xc3", {0, 24, 1280, 24}},
      {"Say \"hi\"\n", {1, 2, 3, 4}},
  };
  const std::string text = uiRectsText(rects);
  const nlohmann::json read = nlohmann::json::parse(text);
  ASSERT_EQ(read.size(), 4u) << text;
  EXPECT_EQ(read["MainMenu/Controls/ChooseCar1"], nlohmann::json({10, 20, 30, 40}));
  EXPECT_EQ(read["Picker/Files/m\xef\xbf\xbdsica.mp3"], nlohmann::json({0, 0, 1280, 24}));
  EXPECT_EQ(read["Picker/Files/\xef\xbf\xbd"], nlohmann::json({0, 24, 1280, 24}));
  EXPECT_EQ(read["Say \"hi\"\n"], nlohmann::json({1, 2, 3, 4}));
  EXPECT_EQ(uiRectsText({}), "{}\n");
}

}  // namespace
}  // namespace rodovia::frontend
