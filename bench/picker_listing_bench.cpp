// The file picker's listing of a folder of 100 000 files (made once, in a scratch folder, and
// removed at the end): the time to read and sort it into the 10 000 entries the dialog shows.
// Run it under /usr/bin/time -v to read the peak memory too.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ui/overlays/FilePickerListing.h"

namespace rodovia {
namespace {

constexpr int kFiles = 100000;

class ManyFiles {
 public:
  ManyFiles() : folder_(std::filesystem::temp_directory_path() / "rodovia-picker-bench") {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    char name[32];
    for (int i = 0; i < kFiles; ++i) {
      std::snprintf(name, sizeof name, "f%06d.mp3", i);
      std::ofstream(folder_ / name);
    }
  }
  ~ManyFiles() { std::filesystem::remove_all(folder_); }
  ManyFiles(const ManyFiles&) = delete;
  ManyFiles& operator=(const ManyFiles&) = delete;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

void ListAFolderOf100000Files(benchmark::State& state) {
  static const ManyFiles files;
  for (auto _ : state) {
    const ui::FolderListing listing = ui::listFolder(files.folder(), {});
    benchmark::DoNotOptimize(listing.entries.data());
    state.counters["first"] = std::stod(listing.entries.front().name.substr(1, 6));
  }
}
BENCHMARK(ListAFolderOf100000Files)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rodovia

BENCHMARK_MAIN();
