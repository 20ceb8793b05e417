#include "engine/GameLog.h"

#include <deque>
#include <iterator>
#include <mutex>
#include <optional>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <cstdio>

namespace rodovia {

class RecordingSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<LogLine> take() {
    std::lock_guard lock(mutex_);
    std::vector<LogLine> out(std::make_move_iterator(lines_.begin()),
                             std::make_move_iterator(lines_.end()));
    lines_.clear();
    return out;
  }
  std::vector<LogLine> peek() {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // A long run that nobody reads (a line every frame for hours) must not grow without bound:
    // only the latest lines are kept.
    if (lines_.size() >= kMaxLines) lines_.pop_front();
    lines_.push_back(
        {msg.level >= spdlog::level::err, std::string(msg.payload.begin(), msg.payload.end())});
  }
  void flush_() override {}

 private:
  static constexpr std::size_t kMaxLines = 100'000;
  std::deque<LogLine> lines_;
};

// Holds back the latest line so that a run of the same line can be written once, with its count.
// A run that goes on across the steps of a story (a meter that logs every frame) is written at
// the first step it appears in; its later repeats are counted and told in one line when another
// line comes or the run ends, rather than once after every step.
class CollapsingConsoleSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // The end of the run: the repeats not told yet.
  void finish() {
    std::lock_guard lock(mutex_);
    writeHeld();
    std::fflush(stdout);
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    std::string line = "[" + std::string(spdlog::level::to_string_view(msg.level).data()) + "] " +
                       std::string(msg.payload.begin(), msg.payload.end());
    if (held_ && line == *held_) {
      ++count_;
      return;
    }
    writeHeld();
    held_ = std::move(line);
    count_ = 1;
    shown_ = false;
  }
  // Between steps: a line held is shown now unless it has been shown already.
  void flush_() override {
    if (!shown_) writeHeld();
    std::fflush(stdout);
  }

 private:
  void writeHeld() {
    if (!held_ || count_ == 0) return;
    if (shown_)
      std::fprintf(stdout, "%s (x%zu more)\n", held_->c_str(), count_);
    else if (count_ == 1)
      std::fprintf(stdout, "%s\n", held_->c_str());
    else
      std::fprintf(stdout, "%s (x%zu)\n", held_->c_str(), count_);
    count_ = 0;
    shown_ = true;
  }

  std::optional<std::string> held_;
  std::size_t count_ = 0;  // repeats of the held line not written yet
  bool shown_ = false;     // the held line has been written once
};

GameLog::GameLog(bool toStdout) : GameLog(LogOutputs{toStdout, false, {}}) {}

GameLog::GameLog(const LogOutputs& outputs) : recorder_(std::make_shared<RecordingSink>()) {
  std::vector<spdlog::sink_ptr> sinks{recorder_};
  if (outputs.console && outputs.collapseRepeats) {
    collapsing_ = std::make_shared<CollapsingConsoleSink>();
    sinks.push_back(collapsing_);
  } else if (outputs.console) {
    auto out = std::make_shared<spdlog::sinks::stdout_sink_mt>();
    out->set_pattern("[%l] %v");
    sinks.push_back(out);
  }
  if (!outputs.file.empty()) {
    auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(outputs.file, true);
    file->set_pattern("[%l] %v");
    sinks.push_back(file);
  }
  logger_ = std::make_shared<spdlog::logger>("rodovia", sinks.begin(), sinks.end());
  logger_->set_level(spdlog::level::info);
  // A collapsing console flushes only when asked (before the next action is printed, at exit).
  if (!outputs.collapseRepeats) logger_->flush_on(spdlog::level::info);
}

void GameLog::flush() {
  logger_->flush();
}

void GameLog::finish() {
  flush();
  if (collapsing_) collapsing_->finish();
}

GameLog::~GameLog() {
  finish();
}

void GameLog::info(std::string_view text) {
  logger_->info("{}", text);
}
void GameLog::error(std::string_view text) {
  logger_->error("{}", text);
}

std::vector<LogLine> GameLog::take() {
  return recorder_->take();
}
std::vector<LogLine> GameLog::peek() const {
  return recorder_->peek();
}

}  // namespace rodovia
