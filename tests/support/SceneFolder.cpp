/*
 * Gives a test its own directory under gtest's temporary one, writes JSON files there and deletes
 * the whole tree at the end. The constructor reads current_test_info(), so it must run inside a
 * test.
 */
#include "support/SceneFolder.h"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

namespace rodovia::test {

SceneFolder::SceneFolder(std::string_view label) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("rodovia-") + info->test_suite_name() + "-" + info->name() + "-" +
                     std::to_string(::getpid());
  if (!label.empty()) name += "-" + std::string(label);
  for (char& c : name)
    if (c == '/') c = '_';  // parameterised tests carry '/' in their names
  path_ = std::filesystem::path(::testing::TempDir()) / name;
  // Process ids are reused, so an earlier run may have left a folder of this name; clearing it
  // makes the test start empty.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

SceneFolder::~SceneFolder() {
  // With an error code remove_all() does not throw on a file system error, which would end the
  // program from a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path SceneFolder::write(std::string_view name, std::string_view text) const {
  const auto file = path_ / (std::string(name) + ".json");
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) ADD_FAILURE() << "cannot write " << file;
  return file;
}

}  // namespace rodovia::test
