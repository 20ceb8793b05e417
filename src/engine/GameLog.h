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

struct LogOutputs {
  bool console = false;  // standard output, as "[info] text" and "[error] text"
  // On the console, a line repeated one after another is shown once with its count, as a
  // console collapses it: "[info] 10 (x60)".
  bool collapseRepeats = false;
  std::string file;  // also every line, uncollapsed, to this file; empty: none
};

class GameLog final : public Log {
 public:
  explicit GameLog(bool toStdout = false);
  // Throws spdlog::spdlog_ex when the file cannot be opened.
  explicit GameLog(const LogOutputs& outputs);
  ~GameLog() override;

  // Writes out what the console holds back (the last line of a run of repeats).
  void flush();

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
