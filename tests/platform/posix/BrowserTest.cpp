// Opening a URL starts xdg-open with the URL as one argument: nothing in it reaches a shell, and
// only web addresses are opened.

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/posix/Browser.h"
#include "support/SceneFolder.h"

namespace rodovia::test {
namespace {

// Puts a stand-in xdg-open first on PATH. By default it writes each argument it gets on a line
// of its own; `body` replaces what it writes. Each run also adds a line to a count of runs.
class FakeBrowser {
 public:
  explicit FakeBrowser(const std::string& body = R"(for a in "$@"; do printf '%s\n' "$a"; done)")
      : oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    const auto script = folder_.path() / "xdg-open";
    const std::string args = (folder_.path() / "args").string();
    std::ofstream(script) << "#!/bin/sh\necho run >> \"" << (folder_.path() / "runs").string()
                          << "\"\n{\n"
                          << body << "\n} > \"" << args << ".tmp\"\nmv \"" << args << ".tmp\" \""
                          << args << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    setenv("PATH", (folder_.path().string() + ":" + oldPath_).c_str(), 1);
  }
  ~FakeBrowser() { setenv("PATH", oldPath_.c_str(), 1); }

  // What the stand-in wrote, once it has run.
  std::string arguments() const {
    const auto file = folder_.path() / "args";
    for (int i = 0; i < 1000 && !std::filesystem::exists(file); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return read(file);
  }
  // How many times the stand-in started so far.
  int runs() const {
    const std::string text = read(folder_.path() / "runs");
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }
  // Leaves what the last run wrote, so that arguments() waits for the next one.
  void forget() const {
    std::filesystem::remove(folder_.path() / "args");
    std::filesystem::remove(folder_.path() / "runs");
  }
  std::filesystem::path folder() const { return folder_.path(); }

 private:
  static std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  SceneFolder folder_;
  std::string oldPath_;
};

TEST(Browser, TheUrlIsOneArgumentAndNoShellReadsIt) {
  FakeBrowser browser;
  const std::string dir = browser.folder().string();
  const std::string url = "https://example.org/a b?q=$(touch " + dir + "/pwned)&x=`touch " + dir +
                          "/pwned2`;touch " + dir + "/pwned3|cat";
  EXPECT_EQ(openInBrowser(url), "");
  EXPECT_EQ(browser.arguments(), url + "\n");
  for (const char* name : {"pwned", "pwned2", "pwned3"})
    EXPECT_FALSE(std::filesystem::exists(browser.folder() / name)) << name;
}

TEST(Browser, OnlyWebAddressesAreOpenedAndEverythingElseIsOneLineAndNothingStarted) {
  FakeBrowser browser;
  struct Case {
    std::string url;
    bool opened;
  };
  const Case cases[] = {
      {"https://example.org/rodovia", true},
      {"http://127.0.0.1:8080/a?b=c#d", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"--help", false},
      {"", false},
      {"-https://example.org", false},
      {"file:///etc/passwd", false},
      {"/etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:a@example.org", false},
      {"ftp://example.org/x", false},
      {"https://", false},
      {"http:///etc/passwd", false},
      {"https:example.org", false},
      {" https://example.org", false},
      {"https://example.org/\nhttps://other.org", false},
      {std::string("https://example.org/\x1b[2J"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isWebAddress(c.url), c.opened) << c.url;
    const std::string problem = openInBrowser(c.url);
    if (c.opened) {
      EXPECT_EQ(problem, "") << c.url;
      EXPECT_EQ(browser.arguments(), c.url + "\n");
      browser.forget();
      continue;
    }
    EXPECT_THAT(problem, ::testing::HasSubstr("only http and https addresses are opened")) << c.url;
    EXPECT_EQ(problem.find_first_of("\n\r\x1b"), std::string::npos)
        << "one line, whatever the URL holds: " << problem;
  }
  // Each opened address was seen by the stand-in before the next case; a refused one would
  // have left a record by now, which the last opened address's wait would have found first.
  EXPECT_EQ(openInBrowser("https://example.org/last"), "");
  EXPECT_EQ(browser.arguments(), "https://example.org/last\n");
  EXPECT_EQ(browser.runs(), 1) << "only the opened addresses started the stand-in";
}

TEST(Browser, NoXdgOpenToStartIsOneErrorLine) {
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  SceneFolder empty{"no-browser"};
  setenv("PATH", empty.path().c_str(), 1);
  const std::string problem = openInBrowser("https://example.org/rodovia");
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_THAT(problem, ::testing::HasSubstr("cannot start xdg-open"));
  EXPECT_THAT(problem, ::testing::HasSubstr("https://example.org/rodovia"));
  EXPECT_EQ(problem.find('\n'), std::string::npos);
}

// PATH is searched as the shell searches it: a folder named xdg-open, or a file by that name that
// may not be run, earlier on PATH is passed over for the program further on; with only those,
// nothing starts and the line says so.
TEST(Browser, XdgOpenIsTheFirstRunnableFileOfThatNameOnPath) {
  FakeBrowser browser;
  SceneFolder notRunnable{"not-runnable"};
  SceneFolder folderNamed{"folder-named"};
  std::ofstream(notRunnable.path() / "xdg-open") << "#!/bin/sh\necho wrong\n";
  std::filesystem::permissions(
      notRunnable.path() / "xdg-open",
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::filesystem::create_directory(folderNamed.path() / "xdg-open");
  const std::string before = notRunnable.path().string() + ":" + folderNamed.path().string();
  const std::string withBrowser = std::getenv("PATH");
  setenv("PATH", (before + ":" + withBrowser).c_str(), 1);
  const std::string opened = openInBrowser("https://example.org/first");
  setenv("PATH", before.c_str(), 1);
  const std::string none = openInBrowser("https://example.org/none");
  setenv("PATH", withBrowser.c_str(), 1);

  EXPECT_EQ(opened, "");
  EXPECT_EQ(browser.arguments(), "https://example.org/first\n");
  EXPECT_THAT(none, ::testing::HasSubstr("cannot start xdg-open"));
  EXPECT_EQ(browser.runs(), 1);
}

TEST(Browser, TheBrowserStartsWithNoSignalIgnoredOrBlockedThatTheGameSetForItself) {
  // SIGPIPE is bit 12 of the masks, SIGTERM bit 14.
  FakeBrowser browser(R"sh(blocked=$(sed -n 's/^SigBlk:\t*//p' /proc/self/status)
ignored=$(sed -n 's/^SigIgn:\t*//p' /proc/self/status)
echo "SIGTERM blocked: $(( 0x$blocked >> 14 & 1 )), SIGPIPE ignored: $(( 0x$ignored >> 12 & 1 ))")sh");
  // What the game's own sockets or threads may set: ignored SIGPIPE, a blocked SIGTERM.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous {};
  sigaction(SIGPIPE, &ignore, &previous);
  sigset_t term;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  sigset_t mask;
  pthread_sigmask(SIG_BLOCK, &term, &mask);
  const std::string problem = openInBrowser("https://example.org/");
  pthread_sigmask(SIG_SETMASK, &mask, nullptr);
  sigaction(SIGPIPE, &previous, nullptr);
  ASSERT_EQ(problem, "");
  EXPECT_EQ(browser.arguments(), "SIGTERM blocked: 0, SIGPIPE ignored: 0\n");
}

}  // namespace
}  // namespace rodovia::test
