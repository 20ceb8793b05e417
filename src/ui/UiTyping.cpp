#include "ui/UiTyping.h"

namespace rodovia::ui {
namespace {

bool isControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

void eraseLastCharacter(std::string& text) {
  std::size_t end = text.size();
  if (end == 0) return;
  // Continuation bytes are 10xxxxxx; the character starts at the first byte that is not one.
  while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
  text.erase(end > 0 ? end - 1 : 0);
}

std::string printable(std::string_view typed) {
  std::string out;
  out.reserve(typed.size());
  for (const char c : typed)
    if (!isControl(c)) out += c;
  return out;
}

std::string singleLine(std::string_view pasted) {
  std::string out;
  out.reserve(pasted.size());
  for (const char c : pasted) {
    if (c == '\n' || c == '\r' || c == '\t')
      out += ' ';
    else if (!isControl(c))
      out += c;
  }
  const std::size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::size_t last = out.find_last_not_of(' ');
  return out.substr(first, last - first + 1);
}

}  // namespace rodovia::ui
