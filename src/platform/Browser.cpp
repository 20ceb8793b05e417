#include "platform/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace rodovia {

std::string openInBrowser(const std::string& url) {
  // "--" is not understood by xdg-open; a URL that starts with '-' would read as an option.
  if (url.empty() || url.front() == '-') return "not a URL: \"" + url + "\"";
  std::string program = "xdg-open";
  std::string argument = url;
  std::vector<char*> argv{program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int rc = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) return "cannot start xdg-open: " + std::string(std::strerror(rc));
  // Some desktops keep xdg-open running as long as the browser does, so the frame must not wait
  // for it; a small thread reaps it so no zombie stays behind.
  auto reap = [child] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  };
  try {
    std::thread(reap).detach();
  } catch (const std::system_error&) {
    reap();
  }
  return {};
}

}  // namespace rodovia
