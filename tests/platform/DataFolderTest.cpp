// Where the game keeps its data on this machine, from the base directory variables.

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/DataFolder.h"

namespace rodovia::test {
namespace {

// Sets an environment variable (or removes it) for one scope.
class Variable {
 public:
  // Copies the old value before changing anything, because the pointer from getenv may not survive
  // setenv or unsetenv. A null value removes the variable, which is a different case from setting
  // it to "".
  Variable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  // old_ is empty only when the variable did not exist, so one that was set to "" comes back as ""
  // and not as unset.
  ~Variable() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  // A copy would put the old value back a second time, at the wrong moment.
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;

 private:
  // Not copied, so the name must outlive the object; the callers pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolder, FollowsXdgDataHomeAndFallsBackToTheHomeFolder) {
  struct Case {
    const char* data;
    const char* home;
    std::optional<std::string> folder;
  };
  const Case cases[] = {
      {"/srv/data", "/home/ana", "/srv/data/rodovia"},
      {nullptr, "/home/ana", "/home/ana/.local/share/rodovia"},
      {"", "/home/ana", "/home/ana/.local/share/rodovia"},
      {"relative/data", "/home/ana", "/home/ana/.local/share/rodovia"},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "not/absolute", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.data ? c.data : "(unset)") + ", " + (c.home ? c.home : "(unset)"));
    Variable data("XDG_DATA_HOME", c.data);
    Variable home("HOME", c.home);
    const auto folder = userDataFolder();
    EXPECT_EQ(folder ? std::optional<std::string>(folder->string()) : std::nullopt, c.folder);
  }
}

}  // namespace
}  // namespace rodovia::test
