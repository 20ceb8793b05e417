#pragma once
// The game's log on spdlog. Lines go to standard output for the runner (as "[info] text" and
// "[error] text") when asked, and always to a recording sink that tests and scenario expectations
// read. Each run owns its logger: nothing goes through spdlog's global registry.

#include <memory>
#include <string>
#include <vector>

#include "host/Log.h"

namespace spdlog {
class logger;
}

namespace rodovia {

struct LogLine {
  bool error = false;
  std::string text;
};

class RecordingSink;

class GameLog final : public Log {
 public:
  explicit GameLog(bool toStdout = false);
  ~GameLog() override;

  void info(std::string_view text) override;
  void error(std::string_view text) override;

  // The lines logged since the previous take (the latest 100 000 of them at most).
  std::vector<LogLine> take();
  // The same lines, left in place.
  std::vector<LogLine> peek() const;

 private:
  std::shared_ptr<RecordingSink> recorder_;
  std::shared_ptr<spdlog::logger> logger_;
};

}  // namespace rodovia
