#include "host/UiElement.h"

namespace rodovia {

std::string UiElement::rectProblem(const Array<float>& rect) {
  const auto& items = rect.peek();
  if (!items || items->size() != 4) return {};  // the reader checks the length
  if ((*items)[2] < 0.0f || (*items)[3] < 0.0f)
    return "rect [x, y, w, h] has a negative width or height";
  return {};
}

std::string UiElement::lengthProblem(const char* field, const std::string& text) {
  if (text.size() <= kMaxUiTextBytes) return {};
  return std::string(field) + " is " + std::to_string(text.size()) +
         " bytes long; a UI text may hold at most " + std::to_string(kMaxUiTextBytes);
}

}  // namespace rodovia
