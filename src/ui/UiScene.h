#pragma once
// The UI elements of a scene as the window lays them out: every UiButton, UiText, UiImage and
// UiInputField whose object is active in the world, in scene order (which is drawing order, so
// a later element is on top), minus the disabled images and texts, which are not drawn. A
// disabled or not-interactable button and a disabled field are drawn dimmed. No drawing here:
// tests read the layout as plain data.

#include <string>
#include <vector>

#include "host/SceneObject.h"
#include "ui/UiLayout.h"

namespace rodovia {
class Registry;
class Scene;
class UiElement;
struct TypeDescription;
}  // namespace rodovia

namespace rodovia::ui {

enum class UiKind { Button, Text, Image, InputField };

struct UiItem {
  UiKind kind = UiKind::Image;
  UiElement* element = nullptr;  // valid until the scene changes; `object` tells when it is gone
  SceneObject object;
  bool dimmed = false;        // a button that ignores clicks, a field that takes no typing
  bool stopsPointer = false;  // buttons (a dimmed one swallows the click), fields and images
  bool selected = false;      // a button marked as the choice in use
  ScreenRect rect;            // window pixels, once laid out
};

// Reference-screen height of an element of this kind in the column of elements without a rect.
float columnHeight(UiKind kind);

class UiScene {
 public:
  explicit UiScene(const Registry& registry);
  // The elements to draw now, in drawing order, laid out for a window of this size.
  std::vector<UiItem> collect(Scene& scene, int widthPx, int heightPx) const;

 private:
  const TypeDescription* button_;
  const TypeDescription* text_;
  const TypeDescription* image_;
  const TypeDescription* field_;
};

// Places every item: from its rect and anchor, or in the column in its order among the items
// without one. An anchor outside the nine (which the loader refuses) counts as the top-left.
void layOut(std::vector<UiItem>& items, int widthPx, int heightPx);

// Buttons and fields: what a click does something to (a dimmed button, nothing).
inline bool clickable(const UiItem& item) {
  return item.kind == UiKind::Button || item.kind == UiKind::InputField;
}

// What a button says: its label, or its object's name without one.
std::string caption(const UiItem& item);

}  // namespace rodovia::ui
