// The game's log: what the console shows when a line repeats, and what the file and the
// recorder keep.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameLog.h"
#include "support/SceneFolder.h"

namespace rodovia::test {
namespace {

void logSome(GameLog& log) {
  for (const char* text : {"10", "10", "10", "Comprou"}) log.info(text);
  log.error("Falhou");
  log.error("Falhou");
  log.info("10");
}

TEST(GameLog, TheConsoleShowsARunOfOneLineOnceWithItsCountAndTheFileKeepsEveryLine) {
  SceneFolder folder;
  const std::string file = (folder.path() / "run.log").string();
  ::testing::internal::CaptureStdout();
  {
    GameLog log(LogOutputs{true, true, file});
    logSome(log);
    EXPECT_EQ(log.take().size(), 7u) << "the recorder keeps every line";
  }  // the last line is held back until the log is flushed or closed
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "[info] 10 (x3)\n[info] Comprou\n[error] Falhou (x2)\n[info] 10\n");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "[info] 10\n[info] 10\n[info] 10\n[info] Comprou\n[error] Falhou\n[error] Falhou\n"
            "[info] 10\n");
}

TEST(GameLog, WithoutCollapsingTheConsoleShowsEveryLineAsItComes) {
  ::testing::internal::CaptureStdout();
  {
    GameLog log(true);
    logSome(log);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "[info] 10\n[info] 10\n[info] 10\n[info] Comprou\n[error] Falhou\n[error] Falhou\n"
            "[info] 10\n");
}

}  // namespace
}  // namespace rodovia::test
