#include "frontend/WholeFile.h"

#include <fstream>
#include <system_error>

namespace rodovia::frontend {

std::string writeWholeFile(const std::filesystem::path& file, const std::string& text) {
  const std::filesystem::path partial = file.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      // Nothing half written is left behind (a full disk would keep an empty one).
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      return "cannot write " + partial.string();
    }
  }
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return "cannot write " + file.string() + ": " + ec.message();
  }
  return {};
}

}  // namespace rodovia::frontend
