#pragma once
// The file a session is recorded into (`play --record FILE`), written as the session goes: what
// is final is appended and stays; after it, the tail (the frames of the input held now, which
// more frames lengthen) is rewritten as it grows. Every write goes to the system at once, so a
// session ended by SIGKILL, a crash or a full disk leaves a script that plays up to where it was.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace rodovia::frontend {

class RecordingFile {
 public:
  // Creates the file, or empties the one there; what went wrong, naming the file, when that
  // cannot be done.
  static std::variant<std::unique_ptr<RecordingFile>, std::string> open(
      const std::filesystem::path& path);
  ~RecordingFile();
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  // Text that stays, after what is final so far (the tail, if any, is written over).
  void append(std::string_view text);
  // The text after what is final, in place of the last tail.
  void setTail(std::string_view text);
  // The first thing that went wrong writing, naming the file; empty while everything was written.
  const std::string& problem() const { return problem_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  RecordingFile(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
  bool writeAt(std::string_view text, long long offset);

  int fd_ = -1;
  std::filesystem::path path_;
  long long final_ = 0;  // bytes of final text at the start of the file
  long long end_ = 0;    // bytes in the file: the final text and the tail
  std::string problem_;
};

}  // namespace rodovia::frontend
