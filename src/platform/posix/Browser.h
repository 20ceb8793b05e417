#pragma once
// Opens a web page in the system's browser.

#include <string>

namespace rodovia {

// Whether `url` is a web address the browser is handed: http or https (the scheme in any case)
// with something after "//", and no control characters. Anything else (a file, a mail address,
// a script, an option for xdg-open) is never started.
bool isWebAddress(const std::string& url);

// Starts `xdg-open URL` as a child process, with an argument vector and no shell, so nothing in
// the URL is ever interpreted as a command; the child starts with the default handling of every
// signal and none blocked, whatever the game set for itself. Returns one line saying why when
// the URL is not a web address (nothing is started) or xdg-open cannot be started, else empty.
// Does not wait for the browser.
std::string openInBrowser(const std::string& url);

}  // namespace rodovia
