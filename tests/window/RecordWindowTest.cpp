// A session recorded with --record is kept whatever ends it: its file is made before anything is
// played (a path that cannot take it is refused at once), written as the session goes (SIGKILL
// leaves a script that plays up to where it was), and closed on SIGHUP as on SIGTERM.

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Screens.h"
#include "support/ChildProcess.h"

namespace rodovia::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kLot = R"({"scene": "Lot", "objects": [
    {"name": "Eye", "position": [0, 3, -8], "components": [{"type": "Camera"}]},
    {"name": "Go", "components": [{"type": "UiButton"}]}]})";

std::string textOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Waits until the window is up (its rectangles written) and has played for a while.
void waitForFrames(const std::filesystem::path& rects, ChildProcess& child) {
  for (int wait = 0; wait < 600 && !std::filesystem::exists(rects); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(std::filesystem::exists(rects)) << child.errors();
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
}

// The recording played back headless: its exit status and what it said.
PlayResult playBack(const PlayFolder& folder, const std::filesystem::path& script) {
  ChildProcess run(RODOVIA_BINARY, {"run", "--scenes", folder.scenes().string(), "--script",
                                    script.string(), "--data-dir", folder.path("replay").string(),
                                    "--cache-dir", folder.cache().string()});
  PlayResult result;
  result.out = run.restOfOutput();
  result.status = run.wait();
  result.err = run.errors();
  return result;
}

TEST(RecordWindow, AFileThatCannotBeMadeIsRefusedBeforeAnythingIsPlayed) {
  PlayFolder folder;
  folder.write("scenes/Lot.json", kLot);
  const auto nowhere = folder.path("no-such-folder/session.scn");
  const PlayResult run =
      play(folder, {"--scene", "Lot", "--frames", "600", "--record", nowhere.string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.err, HasSubstr("cannot record the session to " + nowhere.string() +
                                 ": No such file or directory"));
}

TEST(RecordWindow, AKilledSessionLeavesAScriptThatPlaysUpToWhereItWas) {
  PlayFolder folder;
  folder.write("scenes/Lot.json", kLot);
  const auto rects = folder.path("rects.json");
  const auto script = folder.path("session.scn");
  auto child = startPlay(
      folder, {"--scene", "Lot", "--ui-rects", rects.string(), "--record", script.string()});
  waitForFrames(rects, *child);
  child->kill(SIGKILL);
  child->wait();
  const std::string text = textOf(script);
  EXPECT_THAT(text, HasSubstr("load Lot\n"));
  EXPECT_THAT(text, testing::ContainsRegex("\nframe [0-9]+\n$")) << text;
  EXPECT_THAT(text, Not(HasSubstr("expect scene"))) << "it never reached its end";
  const PlayResult again = playBack(folder, script);
  EXPECT_EQ(again.status, 0) << again.err << text;
}

TEST(RecordWindow, SighupEndsTheSessionAsSigtermDoesWithItsRecordingWhole) {
  PlayFolder folder;
  folder.write("scenes/Lot.json", kLot);
  const auto rects = folder.path("rects.json");
  const auto script = folder.path("session.scn");
  // A level chosen for the session is a level its playback keeps to, and the header says so.
  auto child = startPlay(folder, {"--scene", "Lot", "--ui-rects", rects.string(), "--record",
                                  script.string(), "--quality", "1"});
  waitForFrames(rects, *child);
  child->kill(SIGHUP);
  EXPECT_EQ(child->wait(), 0) << child->errors();
  const std::string text = textOf(script);
  EXPECT_THAT(text, HasSubstr("# args: --quality 1\n"));
  EXPECT_THAT(text, HasSubstr("quality 1\nload Lot\n"));
  EXPECT_THAT(text, HasSubstr("expect scene Lot\nexpect quality 1\n"));
  const PlayResult again = playBack(folder, script);
  EXPECT_EQ(again.status, 0) << again.err << text;
}

}  // namespace
}  // namespace rodovia::test
