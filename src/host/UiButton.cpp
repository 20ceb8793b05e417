#include "host/UiButton.h"

namespace rodovia {

void UiButton::describe(Describer<UiButton>& d) {
  d.field("interactable", &UiButton::interactable);
  d.field("label", &UiButton::label);
  d.field("selected", &UiButton::selected);
  describeLayout(d);
  d.check([](const UiButton& b) { return lengthProblem("label", b.label); });
}

void UiButton::addListener(const Component& owner, std::string operation,
                           std::function<void()> call) {
  // Keeps the owner's handle and type name beside the call, so its liveness can be checked before
  // calling.
  listeners_.push_back(
      {owner.object(), std::string(owner.typeName()), std::move(operation), std::move(call)});
}

bool UiButton::acceptsClicks() const {
  return object().activeInWorld() && enabled() && interactable;
}

}  // namespace rodovia
