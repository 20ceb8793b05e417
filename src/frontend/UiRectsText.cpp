#include "frontend/UiRectsText.h"

#include <nlohmann/json.hpp>

namespace rodovia::frontend {

std::string uiRectsText(const ui::Overlay::Rects& rects) {
  std::string text = "{";
  for (const auto& [path, r] : rects) {
    text += text.size() > 1 ? ",\n  " : "\n  ";
    text += nlohmann::json(path).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
            ": [" + std::to_string(r[0]) + ", " + std::to_string(r[1]) + ", " +
            std::to_string(r[2]) + ", " + std::to_string(r[3]) + "]";
  }
  text += text.size() > 1 ? "\n}\n" : "}\n";
  return text;
}

}  // namespace rodovia::frontend
