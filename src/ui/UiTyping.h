#pragma once
// Editing what the player types into a field: text arrives as UTF-8 from the window system, so
// a backspace takes the last whole character (a "ó" is two bytes); typed text reaches the field
// as typed, spaces and all, and pasted text is kept to one line of printable characters, as a
// field holds.

#include <string>
#include <string_view>

namespace rodovia::ui {

// Removes the last UTF-8 character of `text`, all of its bytes; nothing when it is empty.
void eraseLastCharacter(std::string& text);

// `typed` without control characters, every printable character kept where it stands: a space
// typed first or last is as much the player's as any letter.
std::string printable(std::string_view typed);

// `pasted` without line breaks, tabs and other control characters (a tab or a line break becomes
// a space, so words stay apart), trimmed of spaces at both ends: a copied address often brings
// the line's end or an indent along.
std::string singleLine(std::string_view pasted);

}  // namespace rodovia::ui
