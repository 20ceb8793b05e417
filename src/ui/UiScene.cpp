#include "ui/UiScene.h"

#include <array>

#include "engine/Registry.h"
#include "engine/Scene.h"
#include "host/Ui.h"
#include "host/UiButton.h"

namespace rodovia::ui {

float columnHeight(UiKind kind) {
  switch (kind) {
    case UiKind::Button:
    case UiKind::InputField:
      return 48.0f;
    case UiKind::Text:
      return 32.0f;
    case UiKind::Image:
      return 64.0f;
  }
  return 48.0f;
}

UiScene::UiScene(const Registry& registry)
    : button_(registry.find(UiButton::typeName)),
      text_(registry.find(UiText::typeName)),
      image_(registry.find(UiImage::typeName)),
      field_(registry.find(UiInputField::typeName)) {}

std::vector<UiItem> UiScene::collect(Scene& scene, int widthPx, int heightPx) const {
  std::vector<UiItem> items;
  for (std::size_t i = 0; i < scene.componentCount(); ++i) {
    const Scene::Entry& e = scene.entry(i);
    if (e.type == nullptr || !scene.activeInWorldAt(e.slot)) continue;
    UiItem item;
    const bool enabled = e.component->enabled();
    if (e.type == button_) {
      const auto& button = static_cast<const UiButton&>(*e.component);
      item.kind = UiKind::Button;
      item.dimmed = !button.acceptsClicks();
      item.selected = button.selected;
      item.stopsPointer = true;
    } else if (e.type == field_) {
      item.kind = UiKind::InputField;
      item.dimmed = !enabled;
      item.stopsPointer = true;
    } else if (e.type == image_ || e.type == text_) {
      if (!enabled) continue;  // a disabled graphic is not drawn
      item.kind = e.type == image_ ? UiKind::Image : UiKind::Text;
      item.stopsPointer = e.type == image_;
    } else {
      continue;
    }
    item.element = static_cast<UiElement*>(e.component.get());
    item.object = e.component->object();
    items.push_back(item);
  }
  layOut(items, widthPx, heightPx);
  return items;
}

namespace {

// Four numbers, as the loader lets through; anything else (only code could set it) stacks.
bool hasRect(const UiItem& item) {
  const auto& rect = item.element->rect.peek();
  return rect && rect->size() == 4;
}

}  // namespace

void layOut(std::vector<UiItem>& items, int widthPx, int heightPx) {
  std::vector<float> heights;
  for (const UiItem& item : items)
    if (!hasRect(item)) heights.push_back(columnHeight(item.kind));
  const std::vector<ScreenRect> column = stackColumn(heights, widthPx, heightPx);
  std::size_t next = 0;
  for (UiItem& item : items) {
    if (!hasRect(item)) {
      item.rect = column[next++];
      continue;
    }
    const auto& rect = *item.element->rect.peek();
    const Anchor anchor = anchorNamed(item.element->anchor).value_or(Anchor::TopLeft);
    item.rect = placeRect(anchor, {rect[0], rect[1], rect[2], rect[3]}, widthPx, heightPx);
  }
}

std::string caption(const UiItem& item) {
  if (item.kind == UiKind::Button) {
    const auto& label = static_cast<const UiButton*>(item.element)->label;
    if (!label.empty()) return label;
  }
  return item.object.alive() ? item.object.name() : std::string();
}

}  // namespace rodovia::ui
