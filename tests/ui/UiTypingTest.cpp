// A backspace takes the last whole UTF-8 character, typed text keeps its spaces, and pasted text
// becomes one clean line.

#include <string>

#include <gtest/gtest.h>

#include "ui/UiTyping.h"

namespace rodovia::ui {
namespace {

TEST(UiTyping, BackspaceTakesTheLastWholeCharacter) {
  struct Case {
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"", ""},
      {"a", ""},
      {"ab", "a"},
      {"Próximo", "Próxim"},
      {"pó", "p"},                 // ó is two bytes
      {"x\xE2\x82\xAC", "x"},      // € is three
      {"x\xF0\x9F\x9A\x97", "x"},  // a car, four
      {"\xB3\xB3", ""},            // stray continuation bytes go together
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    std::string text = c.before;
    eraseLastCharacter(text);
    EXPECT_EQ(text, c.after);
  }
}

TEST(UiTyping, TypedTextKeepsEveryPrintableCharacterWhereItStands) {
  struct Case {
    std::string typed;
    std::string kept;
  };
  const Case cases[] = {
      {" ", " "},
      {"a b", "a b"},
      {" leading", " leading"},
      {"trailing ", "trailing "},
      {"  ", "  "},
      {"several at once", "several at once"},
      {"São Paulo €", "São Paulo €"},
      {"\x01"
       "bell\x07 del\x7F",
       "bell del"},
      {"\x1B", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(printable(c.typed), c.kept);
  }
}

TEST(UiTyping, PastedTextIsOneLineOfPrintableCharacters) {
  struct Case {
    std::string pasted;
    std::string line;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/skin.png", "http://127.0.0.1:8080/skin.png"},
      {"http://a/b.png\n", "http://a/b.png"},
      {"  spaced  ", "spaced"},
      {"two\r\nlines", "two  lines"},
      {"tab\there", "tab here"},
      {"bell\x07 and del\x7F", "bell and del"},
      {"São Paulo", "São Paulo"},
      {"\n\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted);
    EXPECT_EQ(singleLine(c.pasted), c.line);
  }
}

}  // namespace
}  // namespace rodovia::ui
