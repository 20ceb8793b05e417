#pragma once
// Opens a URL in the system's browser.

#include <string>

namespace rodovia {

// Starts `xdg-open URL` as a child process, with an argument vector and no shell, so nothing in
// the URL is ever interpreted as a command. Returns an error text when xdg-open cannot be
// started, or empty. Does not wait for the browser.
std::string openInBrowser(const std::string& url);

}  // namespace rodovia
