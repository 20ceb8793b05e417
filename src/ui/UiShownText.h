#pragma once
// What the window draws of a text it was given (a button's label, a field, a text, an ad's
// words): at most kMaxUiTextBytes of it, so that a huge one costs no more to draw than a long
// one, and control characters as spaces, so that a line break or a tab cannot carry a one-line
// caption out of its button or card. A text of several lines keeps its line breaks: it wraps
// inside its own rect.

#include <cstddef>
#include <string>
#include <string_view>

#include "host/UiElement.h"

namespace rodovia::ui {

// One line: every control character (line breaks and tabs too) drawn as a space, cut after
// `maxBytes` at a whole UTF-8 character, with "…" where it was cut.
std::string shownLine(std::string_view text, std::size_t maxBytes = kMaxUiTextBytes);

// The same, keeping line breaks ("\n"; "\r\n" is one).
std::string shownLines(std::string_view text, std::size_t maxBytes = kMaxUiTextBytes);

// The length of the longest start of `text` that is whole UTF-8 characters and at most
// `maxBytes` long: where typing into a full field stops.
std::size_t wholeCharactersWithin(std::string_view text, std::size_t maxBytes = kMaxUiTextBytes);

}  // namespace rodovia::ui
