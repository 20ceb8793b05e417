#pragma once
// A component that fails on purpose. In the hook named by `in`, and in its operation Fire, it
// first counts a step (the work done before the failure, which must keep its effect) and then
// throws what `kind` names. MissingReference and IndexOutOfRange come from its own unset
// reference and short array, the way game code meets them.

#include <cstdint>
#include <string>

#include "host/Describe.h"
#include "host/UiButton.h"
#include "support/Recorder.h"

namespace rodovia::test {

class Thrower : public Component {
 public:
  static constexpr const char* typeName = "Thrower";
  static void describe(Describer<Thrower>& d);

  std::string kind =
      "runtime_error";      // runtime_error, bad_alloc, int, MissingReference, IndexOutOfRange
  std::string in = "none";  // none, onCreate, onStart, onFrame
  std::int32_t steps = 0;
  Ref<Recorder> target;               // left unset: reading it is the MissingReference
  Array<std::int32_t> slots{{1, 2}};  // two entries: reading the third is the IndexOutOfRange
  Ref<UiButton> listenTo;             // when set, onCreate adds Fire to that button's listeners

  void onCreate() override;
  void onStart() override { failIn("onStart"); }
  void onFrame() override { failIn("onFrame"); }

  void Fire();

 private:
  void failIn(const std::string& hook) {
    if (in == hook) Fire();
  }
};

}  // namespace rodovia::test
