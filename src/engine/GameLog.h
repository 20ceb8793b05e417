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
class CollapsingConsoleSink;

struct LogOutputs {
  bool console = false;  // standard output, as "[info] text" and "[error] text"
  // On the console, a line repeated one after another is shown once with its count, as a
  // console collapses it: "[info] 10 (x60)", and repeats in later steps as "(x120 more)".
  bool collapseRepeats = false;
  std::string file;  // also every line, uncollapsed, to this file; empty: none
};

class GameLog final : public Log {
 public:
  explicit GameLog(bool toStdout = false);
  // Throws spdlog::spdlog_ex when the file cannot be opened.
  explicit GameLog(const LogOutputs& outputs);
  ~GameLog() override;

  // Between the steps of a run: writes out what the console holds back, except the repeats of a
  // line it has shown already, which go on being counted.
  void flush();
  // The end of a run: writes out everything held back.
  void finish();

  void info(std::string_view text) override;
  void error(std::string_view text) override;

  // The lines logged since the previous take (the latest 100 000 of them at most).
  std::vector<LogLine> take();
  // The same lines, left in place.
  std::vector<LogLine> peek() const;

 private:
  std::shared_ptr<RecordingSink> recorder_;
  std::shared_ptr<CollapsingConsoleSink> collapsing_;  // null unless repeats collapse
  std::shared_ptr<spdlog::logger> logger_;
};

}  // namespace rodovia
