// `rodovia check`: every problem of every file is printed, reading problems and link problems
// alike, and the exit status says whether there were any.

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Commands.h"
#include "support/SceneFolder.h"
#include "support/TestRegistry.h"

namespace rodovia::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kClean = R"({"objects": [
  {"name": "Car", "components": [{"type": "Recorder"}]},
  {"name": "Go", "components": [{"type": "UiButton", "onClick": ["Car:Recorder.Poke"]}]}]})";

// Reads cleanly but links badly: Car carries no Recorder, and the convoy is short.
constexpr const char* kLinks = R"({"objects": [
  {"name": "Car"},
  {"name": "Go", "components": [{"type": "UiButton", "onClick": ["Car:Recorder.Poke"]}]},
  {"name": "Line", "components": [{"type": "Convoy", "fields": {"cars": ["Car"]}}]}]})";

constexpr const char* kUnread = R"({"objects": [{"name": "A", "active": 1}]})";

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(CheckCommand, PrintsEveryProblemOfEveryFileAndExitsOneWhenThereAreAny) {
  Registry registry;
  addTestComponents(registry);
  SceneFolder folder;
  const std::string clean = folder.write("Clean", kClean).string();
  const std::string links = folder.write("Links", kLinks).string();
  const std::string unread = folder.write("Unread", kUnread).string();

  std::ostringstream out;
  EXPECT_EQ(checkCommand({clean}, registry, out), 0);
  EXPECT_EQ(out.str(), "");

  std::ostringstream broken;
  EXPECT_EQ(checkCommand({links, clean, unread}, registry, broken), 1);
  EXPECT_THAT(
      lines(broken.str()),
      ElementsAre(links + ": /objects/1/components/0/onClick/0: binding \"Car:Recorder.Poke\": "
                          "object 'Car' has no Recorder",
                  links + ": /objects/2/components/0/fields/cars/0: object \"Car\" has no "
                          "Recorder, which cars looks up there",
                  links + ": /objects/2/components/0/fields/cars: has 1 entries; Convoy reads 3",
                  unread + ": /objects/0/active: expected true or false, found an integer",
                  "4 problems"));
}

struct Outcome {
  int status = -1;
  std::string output;
};

Outcome run(const std::string& arguments) {
  Outcome o;
  FILE* pipe = ::popen((std::string(RODOVIA_BINARY) + " " + arguments + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return o;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) o.output.append(buffer, n);
  const int status = ::pclose(pipe);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

// The command itself, with the game's registry: the runtime's own components are in it.
TEST(CheckCommand, TheCommandExitsZeroOnACleanSceneAndOneOnABrokenOne) {
  SceneFolder folder;
  const auto clean = folder.write("Menu", R"js({"objects": [{"name": "Panel", "active": false},
      {"name": "Open", "components": [{"type": "UiButton", "onClick": ["Panel:setActive(true)"]}]}]})js");
  const auto broken = folder.write("Broken", R"js({"objects": [
      {"name": "Open", "components": [{"type": "UiButton", "onClick": ["Panel:setActive(true)"]}]},
      {"name": "Huge", "position": [1e999, 0, 0]}]})js");

  const Outcome good = run("check '" + clean.string() + "'");
  EXPECT_EQ(good.status, 0) << good.output;
  EXPECT_EQ(good.output, "");

  const Outcome bad = run("check '" + broken.string() + "' '" + clean.string() + "'");
  EXPECT_EQ(bad.status, 1) << bad.output;
  EXPECT_THAT(bad.output, HasSubstr(broken.string() + ": not valid JSON"));
  EXPECT_THAT(bad.output, HasSubstr("1 problem\n"));
}

}  // namespace
}  // namespace rodovia::test
