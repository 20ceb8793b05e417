#pragma once
// A component whose hooks run what the test gives them, for what needs code in the middle of a
// frame: enabling another component during the onFrame pass, destroying an object and still
// using it, reading a handle before the frame ends.

#include <functional>

#include "host/Component.h"
#include "host/Describe.h"

namespace rodovia::test {

class Probe : public Component {
 public:
  static constexpr const char* typeName = "Probe";
  static void describe(Describer<Probe>&) {}

  std::function<void()> start;
  std::function<void()> frame;

  void onStart() override {
    if (start) start();
  }
  void onFrame() override {
    if (frame) frame();
  }
};

}  // namespace rodovia::test
