#include "frontend/WholeFile.h"

#include <fstream>
#include <system_error>

namespace rodovia::frontend {

std::string writeWholeFile(const std::filesystem::path& file, const std::string& text) {
  const std::filesystem::path partial = file.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return "cannot write " + partial.string();
  }
  std::error_code ec;
  std::filesystem::rename(partial, file, ec);
  if (ec) return "cannot write " + file.string() + ": " + ec.message();
  return {};
}

}  // namespace rodovia::frontend
