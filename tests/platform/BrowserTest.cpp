// Opening a URL starts xdg-open with the URL as one argument: nothing in it reaches a shell.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/Browser.h"
#include "support/SceneFolder.h"

namespace rodovia::test {
namespace {

// Puts a stand-in xdg-open first on PATH that writes each argument it gets on a line of its own.
class FakeBrowser {
 public:
  FakeBrowser() : oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    const auto script = folder_.path() / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                          << (folder_.path() / "args").string() << ".tmp\"\nmv \""
                          << (folder_.path() / "args").string() << ".tmp\" \""
                          << (folder_.path() / "args").string() << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    setenv("PATH", (folder_.path().string() + ":" + oldPath_).c_str(), 1);
  }
  ~FakeBrowser() { setenv("PATH", oldPath_.c_str(), 1); }

  // What the stand-in received, once it has run.
  std::string arguments() const {
    const auto file = folder_.path() / "args";
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::filesystem::path folder() const { return folder_.path(); }

 private:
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

TEST(Browser, SomethingThatWouldReadAsAnOptionIsRefused) {
  FakeBrowser browser;
  EXPECT_NE(openInBrowser("--help"), "");
  EXPECT_NE(openInBrowser(""), "");
}

}  // namespace
}  // namespace rodovia::test
