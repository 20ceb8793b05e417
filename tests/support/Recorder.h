#pragma once
// A component that writes every hook and operation it receives into the game log, one info line
// each, as "<who> <what> @<frame>": <who> is its label, or its object's path when the label is
// empty; <frame> is the frame that runs now, counting from 1, or the one that runs next when the
// call comes between frames (onCreate at load, a click). Reading the log gives a test the
// lifecycle of a whole scene in the order it happened.

#include <cstdint>
#include <string>
#include <string_view>

#include "host/Describe.h"
#include "host/UiButton.h"

namespace rodovia::test {

class Recorder : public Component {
 public:
  static constexpr const char* typeName = "Recorder";
  static void describe(Describer<Recorder>& d);

  std::string label;
  Ref<UiButton> listenTo;  // when set, onCreate adds Poke to that button's listeners

  void onCreate() override;
  void onStart() override { note("onStart"); }
  void onFrame() override { note("onFrame"); }
  void onTriggerEnter() override { note("onTriggerEnter"); }
  void onTriggerLeave() override { note("onTriggerLeave"); }

  void Poke() { note("Poke"); }
  void Say(const std::string& text) { note("Say(" + text + ")"); }
  // Bindings reach disabled components: this is how a click wakes one up.
  void Enable();

 private:
  void note(std::string_view what);
};

}  // namespace rodovia::test
