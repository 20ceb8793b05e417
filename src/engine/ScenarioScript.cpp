/*
 * Turns the text of a scenario into a list of steps, each built from one line and carrying its
 * number and text for later messages. Reading a file checks it first and then hands its content to
 * the same parser that takes text directly. Problems are collected beside the script instead of
 * being thrown, so a caller must look at the errors before it trusts the steps.
 */
#include "engine/ScenarioScript.h"

#include <fstream>
#include <iterator>

#include "engine/ScenarioSteps.h"

namespace rodovia {

// The pointer leads into steps, so it holds only until that vector changes; null means that no
// step names a scene.
const Step* ScenarioScript::firstLoad() const {
  for (const Step& step : steps)
    if (step.scene) return &step;
  return nullptr;
}

std::string ScriptError::text() const {
  return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

ParsedScript parseScript(std::string_view text, const std::string& file, const Registry& registry) {
  ParsedScript out;
  out.script.file = file;
  int number = 0;
  std::size_t from = 0;
  // The last line needs no newline. For "a\nbc" the first turn takes "a" and sets from to 2, the
  // second finds no newline, takes "bc" and stops. Empty text is one blank line and gives no steps
  // and no errors.
  while (true) {
    ++number;
    const std::size_t end = text.find('\n', from);
    const std::string_view line =
        withoutComment(text.substr(from, end == std::string_view::npos ? end : end - from));
    if (!line.empty()) {
      // A bad line costs only its own step: the error is recorded and parsing goes on, so one pass
      // reports the bad lines together.
      try {
        Step step = parseKind(actionKinds(), "action", line, registry);
        step.line = number;
        step.text = std::string(line);
        out.script.steps.push_back(std::move(step));
      } catch (const std::exception& e) {
        out.errors.push_back({file, number, e.what()});
      }
    }
    if (end == std::string_view::npos) break;
    from = end + 1;
  }
  return out;
}

ParsedScript readScript(const std::filesystem::path& path, const Registry& registry) {
  const std::string file = path.string();
  auto failed = [&file](std::string message) {
    ParsedScript out;
    out.script.file = file;
    out.errors.push_back({file, 0, std::move(message)});
    return out;
  };
  // The overloads that take an error code report through it instead of throwing, so a missing path
  // or a folder becomes an ordinary script error.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    return failed("expected a readable script file, found none");
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return failed("cannot read the script: " + ec.message());
  // Checked before the content is read, so an oversized file is not pulled into memory.
  if (size > kMaxScriptBytes)
    return failed("expected a script of at most " + std::to_string(kMaxScriptBytes) +
                  " bytes, found " + std::to_string(size));
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A stream that could not be opened has failed without reaching the end, and that is what this
  // condition catches.
  if (!in && !in.eof()) return failed("cannot read the script");
  return parseScript(text, file, registry);
}

}  // namespace rodovia
