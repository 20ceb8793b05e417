#include "frontend/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace rodovia::frontend {
namespace {

// A line of /proc/self/status such as "VmRSS:	  123456 kB", in bytes.
std::uint64_t statusBytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(status, line)) {
    if (!line.starts_with(prefix)) continue;
    std::istringstream fields(line.substr(prefix.size()));
    std::uint64_t kilobytes = 0;
    fields >> kilobytes;
    return kilobytes * 1024;
  }
  return 0;
}

}  // namespace

double percentile(std::vector<double>& samples, double q) {
  if (samples.empty()) return 0.0;
  const double rank = std::ceil(q * static_cast<double>(samples.size()));
  const auto index = static_cast<std::size_t>(std::clamp(rank, 1.0, double(samples.size())) - 1);
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index),
                   samples.end());
  return samples[index];
}

std::uint64_t residentBytes() {
  return statusBytes("VmRSS");
}

std::uint64_t peakResidentBytes() {
  return statusBytes("VmHWM");
}

void FrameStats::addFrame(double workMs, double intervalMs, double gameCpuMs, int drawCalls,
                          int uiCalls) {
  work_.push_back(workMs);
  interval_.push_back(intervalMs);
  gameCpu_.push_back(gameCpuMs);
  drawCalls_.push_back(drawCalls);
  uiCalls_.push_back(uiCalls);
}

RecentFrames FrameStats::recent(double spanMs) const {
  std::size_t first = work_.size();
  double span = 0.0;
  while (first > 0 && span < spanMs) {
    --first;
    span += interval_[first];
  }
  return since(first);
}

RecentFrames FrameStats::since(std::size_t first) const {
  RecentFrames r;
  first = std::min(first, work_.size());
  r.frames = work_.size() - first;
  if (r.frames == 0) return r;
  const auto from = static_cast<std::ptrdiff_t>(first);
  for (std::size_t i = first; i < interval_.size(); ++i) r.spanMs += interval_[i];
  std::vector<double> work(work_.begin() + from, work_.end());
  r.medianMs = percentile(work, 0.5);
  r.p99Ms = percentile(work, 0.99);
  std::vector<double> game(gameCpu_.begin() + from, gameCpu_.end());
  r.gameMs = percentile(game, 0.5);
  r.drawCalls = static_cast<int>(drawCalls_.back());
  r.uiCalls = static_cast<int>(uiCalls_.back());
  return r;
}

void FrameStats::print(std::ostream& out, int width, int height, const char* quality) const {
  auto median = [](std::vector<double> v) { return percentile(v, 0.5); };
  auto p99 = [](std::vector<double> v) { return percentile(v, 0.99); };
  const auto mib = [](std::uint64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
  };
  std::ostringstream text;
  text.setf(std::ios::fixed);
  text.precision(2);
  text << "stats: " << frames() << " frames at " << width << "x" << height << ", quality "
       << quality << "\n"
       << "stats: frame time (game and drawing): median " << median(work_) << " ms, p99 "
       << p99(work_) << " ms\n"
       << "stats: frame interval: median " << median(interval_) << " ms, p99 " << p99(interval_)
       << " ms\n"
       << "stats: game part (CPU): median " << median(gameCpu_) << " ms, p99 " << p99(gameCpu_)
       << " ms\n";
  text.precision(0);
  text << "stats: draw calls per frame: median " << median(drawCalls_) << " (world), "
       << median(uiCalls_) << " (UI)\n";
  text.precision(1);
  text << "stats: resident memory: " << mib(residentBytes()) << " MiB (peak "
       << mib(peakResidentBytes()) << " MiB)\n";
  out << text.str();
}

}  // namespace rodovia::frontend
