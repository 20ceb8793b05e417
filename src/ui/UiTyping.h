#pragma once
// Editing what the player types into a field: text arrives as UTF-8 from the window system, so
// a backspace takes the last whole character (a "ó" is two bytes), and pasted text is kept to
// one line of printable characters, as a field holds.

#include <string>
#include <string_view>

namespace rodovia::ui {

// Removes the last UTF-8 character of `text`, all of its bytes; nothing when it is empty.
void eraseLastCharacter(std::string& text);

// `pasted` without line breaks, tabs and other control characters (a tab or a line break becomes
// a space, so words stay apart), trimmed of spaces at both ends.
std::string singleLine(std::string_view pasted);

}  // namespace rodovia::ui
