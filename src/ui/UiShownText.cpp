#include "ui/UiShownText.h"

namespace rodovia::ui {
namespace {

bool isControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

bool continuesCharacter(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::size_t wholeCharactersWithin(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  std::size_t end = maxBytes;
  while (end > 0 && continuesCharacter(text[end])) --end;
  return end;
}

namespace {

std::string shown(std::string_view text, std::size_t maxBytes, bool keepLineBreaks) {
  const bool cut = text.size() > maxBytes;
  text = text.substr(0, wholeCharactersWithin(text, maxBytes));
  std::string out;
  out.reserve(text.size() + 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (keepLineBreaks && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (keepLineBreaks && c == '\n')
      out += '\n';
    else
      out += isControl(c) ? ' ' : c;
  }
  if (cut) out += "\xE2\x80\xA6";  // …
  return out;
}

}  // namespace

std::string shownLine(std::string_view text, std::size_t maxBytes) {
  return shown(text, maxBytes, false);
}

std::string shownLines(std::string_view text, std::size_t maxBytes) {
  return shown(text, maxBytes, true);
}

}  // namespace rodovia::ui
