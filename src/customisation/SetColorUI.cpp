#include "customisation/SetColorUI.h"

#include "host/UiButton.h"

namespace rodovia {

void SetColorUI::describe(Describer<SetColorUI>& d) {
  d.field("Materials", &SetColorUI::Materials).required();
  d.needsOnObject(UiButton::typeName);
  d.needsOnObject(UiImage::typeName);
}

void SetColorUI::onStart() {
  getComponent<UiButton>().addListener(*this, "TaskOnClick", [this] { TaskOnClick(); });
  Img1.set(findComponent<UiImage>());
}

void SetColorUI::TaskOnClick() {
  // The colour is read again for every material; a material left unset fails the click there,
  // after the ones before it have been painted.
  for (std::size_t i = 0; i < Materials.size(); ++i)
    Materials[static_cast<std::int64_t>(i)]->color = Img1->color;
}

}  // namespace rodovia
