// What the window draws of a text: control characters as spaces (line breaks kept where a text
// wraps), and no more than the limit, cut at a whole character.

#include <string>

#include <gtest/gtest.h>

#include "ui/UiShownText.h"

namespace rodovia::ui {
namespace {

TEST(UiShownText, ControlCharactersAreSpacesAndTextsOfSeveralLinesKeepTheirBreaks) {
  struct Case {
    const char* text;
    const char* line;
    const char* lines;
  };
  const Case cases[] = {
      {"Comprar", "Comprar", "Comprar"},
      {"Com\nprar", "Com prar", "Com\nprar"},
      {"Com\r\nprar", "Com  prar", "Com\nprar"},
      {"Com\tprar\x01\x7F", "Com prar  ", "Com prar  "},
      {"\n\n\n", "   ", "\n\n\n"},
      {"Concessionária", "Concessionária", "Concessionária"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(shownLine(c.text), c.line);
    EXPECT_EQ(shownLines(c.text), c.lines);
  }
}

TEST(UiShownText, ALongTextIsCutAtAWholeCharacterWithAnEllipsis) {
  EXPECT_EQ(shownLine("abcdef", 6), "abcdef");
  EXPECT_EQ(shownLine("abcdefg", 6), "abcdef\xE2\x80\xA6");
  // "ção" is c3 a7 c3 a3 6f: six bytes would end inside the "ã".
  EXPECT_EQ(shownLine("abcção", 6), "abc\xC3\xA7\xE2\x80\xA6");
  EXPECT_EQ(wholeCharactersWithin("abcção", 6), 5u);
  EXPECT_EQ(wholeCharactersWithin("abcção", 100), 8u);
  const std::string huge(1u << 20, 'x');
  EXPECT_EQ(shownLines(huge).size(), kMaxUiTextBytes + 3);
}

}  // namespace
}  // namespace rodovia::ui
