// The folder server of a scenario's `serve`: one stopped at once, before its thread has begun to
// listen, stops all the same (a stop asked for too early used to be missed, and the run hung).

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/server/FolderServer.h"
#include "support/SceneFolder.h"

namespace rodovia::test {
namespace {

TEST(FolderServer, OneStoppedRightAfterItStartsStops) {
  const SceneFolder folder;
  for (int i = 0; i < 200; ++i) {
    const FolderServer server(folder.path(), 0);
    EXPECT_GT(server.port(), 0);
  }
}

}  // namespace
}  // namespace rodovia::test
