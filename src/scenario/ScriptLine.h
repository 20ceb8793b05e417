#pragma once
// The words of one scenario script line, and the helpers that step parsers use to read them.
// A line is `ACTION ARGUMENTS # comment`: `#` starts a comment outside double quotes; an argument
// is a bare word (no spaces, no quotes) or a double-quoted text in which \" and \\ stand for a
// quote and a backslash, \n, \r and \t for a line break, a carriage return and a tab, and \xHH
// for the byte of those two hex digits. Object paths may be quoted too, since names can hold
// spaces. Other bytes, UTF-8 or not, stand for themselves.
//
// Parsers report a malformed line by throwing ScriptLineError with what was expected; the script
// reader adds the file and the line number.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rodovia {

class Registry;

class ScriptLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Word {
  std::string text;  // escapes undone for a quoted word
  bool quoted = false;
};

// The line without its comment, and without surrounding blanks.
std::string_view withoutComment(std::string_view line);
// Splits arguments into words; throws ScriptLineError on bad quoting.
std::vector<Word> splitWords(std::string_view text);

// What follows an action's name on a line, with the action's usage ("click PATH") for messages.
class ScriptLine {
 public:
  ScriptLine(std::string_view rest, std::string_view usage, const Registry& registry)
      : rest_(rest), usage_(usage), registry_(registry) {}

  // The raw text after the action's name (a binding is read from it whole).
  std::string_view rest() const { return rest_; }
  std::string_view usage() const { return usage_; }
  const Registry& registry() const { return registry_; }

  // The words of the line; a count outside [min, max] is an error naming the usage.
  std::vector<Word> words(std::size_t min, std::size_t max) const;

  // Throws "expected <usage>, found <found>".
  [[noreturn]] void reject(std::string_view found) const;

 private:
  std::string_view rest_;
  std::string_view usage_;
  const Registry& registry_;
};

// A word as a script writes it, quoted again if it was quoted, with a quote, a backslash and
// every control character escaped: what splitWords reads back as the same word. For messages,
// and for the words of a recording.
std::string shown(const Word& word);

// An object path (or a scene's name) as a script writes it: quoted when it holds a blank, a
// quote, a '#' or a control character, or is empty.
std::string pathText(std::string_view path);

// A text argument: it must be quoted.
const std::string& quotedText(const ScriptLine& line, const Word& word);
// An object path, bare or quoted.
const std::string& objectPath(const ScriptLine& line, const Word& word);
// A finite number read as a 32-bit float, as scene values are.
float number(const ScriptLine& line, const Word& word);
// A whole number in [min, max].
std::int64_t wholeNumber(const ScriptLine& line, const Word& word, std::int64_t min,
                         std::int64_t max);

}  // namespace rodovia
