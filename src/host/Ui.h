#pragma once
// The passive UI elements: a text label, an image and an input field.

#include <string>

#include <glm/vec4.hpp>

#include "host/Component.h"
#include "host/Describe.h"

namespace rodovia {

class UiText : public Component {
 public:
  static constexpr const char* typeName = "UiText";
  static void describe(Describer<UiText>& d) { d.field("text", &UiText::text); }
  std::string text;
};

// A disabled image is not drawn.
class UiImage : public Component {
 public:
  static constexpr const char* typeName = "UiImage";
  static void describe(Describer<UiImage>& d) { d.field("color", &UiImage::color); }
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

// Holds what the player has typed.
class UiInputField : public Component {
 public:
  static constexpr const char* typeName = "UiInputField";
  static void describe(Describer<UiInputField>& d) { d.field("text", &UiInputField::text); }
  std::string text;
};

}  // namespace rodovia
