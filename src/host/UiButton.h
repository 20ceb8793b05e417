#pragma once
// A button. A click runs the scene's bindings first, then the listeners that code added, in the
// order they were added. A click is ignored while the button's object is inactive in the world,
// while the button is disabled (it stays visible) or while it is not interactable; the engine
// delivers clicks and contains each listener on its own. Its `label` is the caption a player
// reads on it; without one the window shows the object's name. A `selected` button is the
// choice in use among its neighbours (the quality level in use): the window draws it marked.

#include <functional>
#include <string>
#include <vector>

#include "host/Describe.h"
#include "host/UiElement.h"

namespace rodovia {

class UiButton : public UiElement {
 public:
  static constexpr const char* typeName = "UiButton";
  static void describe(Describer<UiButton>& d);

  bool interactable = true;
  std::string label;
  bool selected = false;

  // Who answers a click: `target` names the object (and `component` the kind) for the error line
  // if `call` throws; a listener whose target was destroyed is not called.
  struct Listener {
    SceneObject target;
    std::string component;
    std::string operation;
    std::function<void()> call;
  };

  // Adds an operation of `owner` to the click listeners.
  void addListener(const Component& owner, std::string operation, std::function<void()> call);

  // Whether a click would reach the listeners now.
  bool acceptsClicks() const;

  // The scene's bindings, set by the scene loader.
  void setBindings(std::vector<Listener> bindings) { bindings_ = std::move(bindings); }
  const std::vector<Listener>& bindings() const { return bindings_; }
  const std::vector<Listener>& listeners() const { return listeners_; }

 private:
  std::vector<Listener> bindings_;
  std::vector<Listener> listeners_;
};

}  // namespace rodovia
