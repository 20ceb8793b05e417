#include "host/UiElement.h"

namespace rodovia {

std::string UiElement::rectProblem(const Array<float>& rect) {
  const auto& items = rect.peek();
  if (!items || items->size() != 4) return {};  // the reader checks the length
  if ((*items)[2] < 0.0f || (*items)[3] < 0.0f)
    return "rect [x, y, w, h] has a negative width or height";
  return {};
}

}  // namespace rodovia
