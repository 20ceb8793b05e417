#include "platform/posix/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace rodovia {
namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  return std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
    return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
  });
}

// The spawn's signal set-up, undone with it.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    posix_spawnattr_init(&attributes_);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    // A signal the game ignores or blocks (SIGPIPE for its sockets) is the browser's to handle.
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_{};
};

// The URL as one line of the log says it: control characters written out, and a very long one
// cut, so that what the game was given can never forge a line of its own.
std::string quoted(const std::string& url) {
  constexpr std::size_t kMost = 300;
  std::string text = "\"";
  for (std::size_t i = 0; i < url.size() && i < kMost; ++i) {
    const auto byte = static_cast<unsigned char>(url[i]);
    if (byte < 0x20 || byte == 0x7f) {
      static constexpr char kHex[] = "0123456789abcdef";
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 0xf];
    } else {
      text += url[i];
    }
  }
  if (url.size() > kMost) text += "...";
  return text + "\"";
}

// The file a program's name stands for on PATH, as the shell and posix_spawnp look it up (no PATH:
// the C library's default folders). Looked up before the spawn rather than left to posix_spawnp:
// where the spawn's child is a plain fork (qemu-user running the ARM64 build, and some C
// libraries, as POSIX allows), a program that is not there shows only as the child's exit status
// 127, which nobody waits for, and the spawn itself succeeds.
std::optional<std::string> findOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr && *path != '\0' ? path : "/bin:/usr/bin";
  for (;;) {
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    const std::filesystem::path file =
        std::filesystem::path(folder.empty() ? std::string_view(".") : folder) / program;
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0)
      return file.string();
    if (colon == std::string_view::npos) return std::nullopt;
    folders.remove_prefix(colon + 1);
  }
}

}  // namespace

bool isWebAddress(const std::string& url) {
  std::string_view rest(url);
  if (startsWithIgnoringCase(rest, "https://"))
    rest.remove_prefix(8);
  else if (startsWithIgnoringCase(rest, "http://"))
    rest.remove_prefix(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/') return false;  // no host
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

#ifdef __EMSCRIPTEN__
// clang-format off: the body is JavaScript
// The browser build opens the page in a new tab of the browser it runs in, apart from the
// game's (no opener); 0 when there is no page to open one from (a run under Node.js).
EM_JS(int, openTab, (const char* url), {
  if (typeof window != 'object' || !window.open) return 0;
  window.open(UTF8ToString(url), '_blank', 'noopener');
  return 1;
});
// clang-format on
#endif

std::string openInBrowser(const std::string& url) {
  // Only a web page opens: xdg-open would as readily run a file's program or read "--help".
  if (!isWebAddress(url))
    return "cannot open " + quoted(url) +
           " in the browser: only http and https addresses are opened";
#ifdef __EMSCRIPTEN__
  if (openTab(url.c_str()) == 0)
    return "cannot open " + quoted(url) + " in a new tab: this run has no page to open it from";
  return {};
#endif
  std::string program = "xdg-open";
  const std::optional<std::string> file = findOnPath(program);
  if (!file)
    return "cannot start xdg-open for " + quoted(url) + ": " + std::strerror(ENOENT) + " on PATH";
  std::string argument = url;
  std::vector<char*> argv{program.data(), argument.data(), nullptr};
  const SpawnAttributes attributes;
  pid_t child = 0;
  const int rc =
      posix_spawn(&child, file->c_str(), nullptr, attributes.get(), argv.data(), environ);
  if (rc != 0) return "cannot start xdg-open for " + quoted(url) + ": " + std::strerror(rc);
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
