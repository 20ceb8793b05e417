#include "scenario/ScriptLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "host/FloatText.h"

namespace rodovia {
namespace {

bool blank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && (blank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::string countText(std::size_t n) {
  if (n == 0) return "no arguments";
  return std::to_string(n) + (n == 1 ? " argument" : " arguments");
}

// The character an escape stands for, the backslash just read and `i` at what follows it;
// `i` moves past the escape. None when no escape starts there.
std::optional<char> unescaped(std::string_view text, std::size_t& i) {
  if (i >= text.size()) return std::nullopt;
  char out = text[i];
  switch (out) {
    case '"':
    case '\\':
      break;
    case 'n':
      out = '\n';
      break;
    case 'r':
      out = '\r';
      break;
    case 't':
      out = '\t';
      break;
    case 'x': {
      if (i + 2 >= text.size()) return std::nullopt;
      unsigned value = 0;
      const char* digits = text.data() + i + 1;
      const auto [end, ec] = std::from_chars(digits, digits + 2, value, 16);
      if (ec != std::errc() || end != digits + 2) return std::nullopt;
      i += 3;
      return static_cast<char>(value);
    }
    default:
      return std::nullopt;
  }
  ++i;
  return out;
}

// A character a bare word or a script line cannot hold as it is.
bool control(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

}  // namespace

// Tracks quotes by the same escape rule as splitWords, so `type Name "a#1" # note` becomes `type
// Name "a#1"`. An unclosed quote hides any later '#', and the text stays whole for splitWords to
// refuse.
std::string_view withoutComment(std::string_view line) {
  bool inQuotes = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (inQuotes && c == '\\') {
      ++i;  // an escaped character never closes the text
    } else if (c == '"') {
      inQuotes = !inQuotes;
    } else if (c == '#' && !inQuotes) {
      return trimmed(line.substr(0, i));
    }
  }
  return trimmed(line);
}

std::vector<Word> splitWords(std::string_view text) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (true) {
    while (i < text.size() && blank(text[i])) ++i;
    if (i >= text.size()) return words;
    Word word;
    if (text[i] == '"') {
      word.quoted = true;
      const std::size_t start = i++;
      bool closed = false;
      while (i < text.size() && !closed) {
        const char c = text[i++];
        if (c == '"') {
          closed = true;
        } else if (c == '\\') {
          const auto escaped = unescaped(text, i);
          if (!escaped)
            throw ScriptLineError(
                "expected \\\", \\\\, \\n, \\r, \\t or \\xHH after a backslash in a quoted "
                "text, found " +
                std::string(text.substr(i - 1, 2)));
          word.text += *escaped;
        } else {
          word.text += c;
        }
      }
      if (!closed)
        throw ScriptLineError("expected a closing \" for the text " +
                              std::string(text.substr(start)));
      if (i < text.size() && !blank(text[i]))
        throw ScriptLineError("expected a space after the closing quote of " +
                              std::string(text.substr(start, i - start)));
    } else {
      const std::size_t start = i;
      while (i < text.size() && !blank(text[i])) ++i;
      word.text = std::string(text.substr(start, i - start));
      if (word.text.find('"') != std::string::npos)
        throw ScriptLineError("expected a quote only around a whole argument, found " + word.text);
    }
    words.push_back(std::move(word));
  }
}

std::vector<Word> ScriptLine::words(std::size_t min, std::size_t max) const {
  std::vector<Word> out = splitWords(rest_);
  if (out.size() < min || out.size() > max) reject(countText(out.size()));
  return out;
}

void ScriptLine::reject(std::string_view found) const {
  throw ScriptLineError("expected " + std::string(usage_) + ", found " + std::string(found));
}

std::string shown(const Word& word) {
  if (!word.quoted) return word.text;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char c : word.text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (control(c)) {
      const auto byte = static_cast<unsigned char>(c);
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string pathText(std::string_view path) {
  const bool plain = !path.empty() && path.find_first_of(" \t\"#") == std::string_view::npos &&
                     std::none_of(path.begin(), path.end(), control);
  return shown(Word{std::string(path), !plain});
}

// The returned reference points into `word`, which must outlive it. An empty text is accepted.
const std::string& quotedText(const ScriptLine& line, const Word& word) {
  if (!word.quoted)
    throw ScriptLineError("expected a text in double quotes in " + std::string(line.usage()) +
                          ", found " + word.text);
  return word.text;
}

const std::string& objectPath(const ScriptLine& line, const Word& word) {
  if (word.text.empty())
    throw ScriptLineError("expected an object path in " + std::string(line.usage()) +
                          ", found \"\"");
  return word.text;
}

float number(const ScriptLine& line, const Word& word) {
  const std::optional<float> value = readFloat(word.text);
  if (word.quoted || !value || !std::isfinite(*value))
    throw ScriptLineError("expected a number in " + std::string(line.usage()) + ", found " +
                          shown(word));
  return *value;
}

std::int64_t wholeNumber(const ScriptLine& line, const Word& word, std::int64_t min,
                         std::int64_t max) {
  std::int64_t value = 0;
  const char* first = word.text.data();
  const char* last = first + word.text.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  // "1.5" stops at the dot and fails, and a value too big for 64 bits fails through ec. Both
  // bounds are allowed values.
  if (word.quoted || word.text.empty() || ec != std::errc() || end != last || value < min ||
      value > max)
    throw ScriptLineError("expected a whole number from " + std::to_string(min) + " to " +
                          std::to_string(max) + " in " + std::string(line.usage()) + ", found " +
                          shown(word));
  return value;
}

}  // namespace rodovia
