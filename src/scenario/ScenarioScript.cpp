/*
 * Turns script text into steps, collecting errors instead of stopping at the first. readScript
 * checks the file's kind and size, loads it whole and hands it to parseScript, which cuts it into
 * lines and passes each nonempty one to parseKind with the table of actions. Steps and errors both
 * carry a line number counted from 1.
 */
#include "scenario/ScenarioScript.h"

#include <optional>
#include <utility>

#include <fstream>
#include <iterator>

#include "scenario/ScenarioSteps.h"

namespace rodovia {

const Step* ScenarioScript::firstLoad() const {
  for (const Step& step : steps)
    if (step.scene) return &step;
  return nullptr;
}

std::string ScriptError::text() const {
  return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

namespace {

// The words of a line that holds a comment and nothing else, without the '#'; nullopt for any
// other line.
std::optional<std::string_view> commentText(std::string_view raw) {
  const std::size_t hash = raw.find_first_not_of(" \t\r");
  if (hash == std::string_view::npos || raw[hash] != '#') return std::nullopt;
  // Skips a run of '#' and blanks together, so "## Buy a car" gives "Buy a car".
  const std::size_t first = raw.find_first_not_of("# \t", hash);
  if (first == std::string_view::npos) return std::string_view{};
  const std::size_t last = raw.find_last_not_of(" \t\r");
  return raw.substr(first, last - first + 1);
}

}  // namespace

ParsedScript parseScript(std::string_view text, const std::string& file, const Registry& registry) {
  ParsedScript out;
  out.script.file = file;
  int number = 0;
  std::size_t from = 0;
  std::vector<std::string> narration;
  // Runs once more after the last newline, so empty text counts as one blank line and an
  // unterminated last line is still read.
  while (true) {
    ++number;
    const std::size_t end = text.find('\n', from);
    const std::string_view raw =
        text.substr(from, end == std::string_view::npos ? end : end - from);
    const std::string_view line = withoutComment(raw);
    if (line.empty()) {
      // A comment on a line of its own tells what the following steps do; a blank line ends it.
      if (auto comment = commentText(raw)) {
        // A bare '#' adds nothing but, unlike a blank line, keeps the narration gathered so far.
        if (!comment->empty()) narration.emplace_back(*comment);
      } else {
        narration.clear();
      }
    } else {
      try {
        // The parser sees views into `text`, which readScript frees on return, so a step must own
        // whatever it keeps.
        Step step = parseKind(actionKinds(), "action", line, registry);
        step.line = number;
        step.text = std::string(line);
        step.narration = std::exchange(narration, {});
        out.script.steps.push_back(std::move(step));
      } catch (const std::exception& e) {
        // Reading goes on after a bad line, so one pass reports every malformed line.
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
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    return failed("expected a readable script file, found none");
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return failed("cannot read the script: " + ec.message());
  if (size > kMaxScriptBytes)
    return failed("expected a script of at most " + std::to_string(kMaxScriptBytes) +
                  " bytes, found " + std::to_string(size));
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A failed open sets failbit without eofbit. Unchecked, it would pass for an empty script with
  // no errors.
  if (!in && !in.eof()) return failed("cannot read the script");
  return parseScript(text, file, registry);
}

}  // namespace rodovia
