#pragma once
// A program started for a test, with its standard output and error read through pipes. The
// destructor kills a child that still runs and reaps it, so no test leaves one behind.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace rodovia::test {

class ChildProcess {
 public:
  // Starts `program` with `args`, in `workingFolder` when one is given (else in the test's).
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               const std::string& workingFolder = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  // The next line of standard output, without its newline; nullopt once the output ends.
  std::optional<std::string> readLine();
  // The rest of standard output, and all of standard error; both read to their end.
  std::string restOfOutput();
  std::string errors();

  void kill(int signal);
  // The exit status, or 128 plus the signal that ended it.
  int wait();

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string buffered_;
  std::optional<int> status_;
};

}  // namespace rodovia::test
