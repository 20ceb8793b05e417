#include "engine/GameLog.h"

#include <deque>
#include <iterator>
#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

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

GameLog::GameLog(bool toStdout) : recorder_(std::make_shared<RecordingSink>()) {
  std::vector<spdlog::sink_ptr> sinks{recorder_};
  if (toStdout) {
    auto out = std::make_shared<spdlog::sinks::stdout_sink_mt>();
    out->set_pattern("[%l] %v");
    sinks.push_back(out);
  }
  logger_ = std::make_shared<spdlog::logger>("rodovia", sinks.begin(), sinks.end());
  logger_->set_level(spdlog::level::info);
  logger_->flush_on(spdlog::level::info);
}

GameLog::~GameLog() = default;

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
