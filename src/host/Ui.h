#pragma once
// The passive UI elements: a text label, an image and an input field. Each takes a place on the
// screen (UiElement).

#include <string>

#include <glm/vec4.hpp>

#include "host/Describe.h"
#include "host/UiElement.h"

namespace rodovia {

class UiText : public UiElement {
 public:
  static constexpr const char* typeName = "UiText";
  static void describe(Describer<UiText>& d) {
    d.field("text", &UiText::text);
    describeLayout(d);
    d.check([](const UiText& t) { return lengthProblem("text", t.text); });
  }
  std::string text;
};

// A disabled image is not drawn. With a picture (the name of one under assets/pictures, without
// its .png) it shows the picture tinted by its colour; without one, the colour alone. A label is
// written in the middle of it, so a notice and its words show and hide as one.
class UiImage : public UiElement {
 public:
  static constexpr const char* typeName = "UiImage";
  static void describe(Describer<UiImage>& d) {
    d.field("color", &UiImage::color);
    d.field("picture", &UiImage::picture);
    d.field("label", &UiImage::label);
    describeLayout(d);
    d.check([](const UiImage& i) { return lengthProblem("label", i.label); });
  }
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  std::string picture;
  std::string label;
};

// Holds what the player has typed.
class UiInputField : public UiElement {
 public:
  static constexpr const char* typeName = "UiInputField";
  static void describe(Describer<UiInputField>& d) {
    d.field("text", &UiInputField::text);
    describeLayout(d);
    d.check([](const UiInputField& f) { return lengthProblem("text", f.text); });
  }
  std::string text;
};

}  // namespace rodovia
