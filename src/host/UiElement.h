#pragma once
// What every UI element shares: where it sits on the screen. A `rect` [x, y, w, h] is in pixels
// of a 1280 x 720 reference screen, measured from its `anchor`, and the window scales it; an
// element without a rect is stacked in a column with the others that have none, in scene order.
// The game itself never reads these: they are for the front end that draws the UI.

#include <cstddef>
#include <string>

#include "host/Array.h"
#include "host/Component.h"
#include "host/Describe.h"

namespace rodovia {

// The most a label, a text or a field may hold, in bytes of UTF-8. The game's longest text is
// about 130 characters, and a typed address a few hundred; a megabyte of label took a frame ten
// times its time to measure and draw. `rodovia check` names a longer one, and the window draws
// only this much of it.
inline constexpr std::size_t kMaxUiTextBytes = 2048;

class UiElement : public Component {
 public:
  Array<float> rect;  // unset: stacked in the column
  std::string anchor = "top-left";

 protected:
  template <class T>
  static void describeLayout(Describer<T>& d) {
    d.field("rect", &UiElement::rect).length(4);
    d.field("anchor", &UiElement::anchor)
        .oneOf({"top-left", "top", "top-right", "left", "center", "right", "bottom-left", "bottom",
                "bottom-right"});
    d.check([](const UiElement& e) { return rectProblem(e.rect); });
  }

  // A text longer than kMaxUiTextBytes: what is wrong with it, naming `field`, or an empty text.
  static std::string lengthProblem(const char* field, const std::string& text);

 private:
  // A rect with a negative width or height: what is wrong with it, or an empty text.
  static std::string rectProblem(const Array<float>& rect);
};

}  // namespace rodovia
