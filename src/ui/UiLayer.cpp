#include "ui/UiLayer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>

#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "host/Log.h"
#include "host/Texture.h"
#include "host/Ui.h"
#include "ui/DrivePedals.h"
#include "ui/InputPad.h"
#include "ui/SpeedReadout.h"
#include "ui/UiFonts.h"
#include "ui/UiPictures.h"
#include "ui/UiScene.h"
#include "ui/UiShownText.h"
#include "ui/UiTyping.h"

namespace rodovia::ui {
namespace {

// Reference-screen sizes, scaled with the window like the rects.
constexpr float kCaptionSize = 22.0f;
constexpr float kTextSize = 20.0f;
constexpr float kRounding = 6.0f;
constexpr float kPadding = 10.0f;

ImU32 rgba(float r, float g, float b, float a) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a));
}

ImU32 rgba(const glm::vec4& c) {
  return rgba(c.r, c.g, c.b, c.a);
}

// Who the player is now: the car being driven (the first controlled one in scene order, as the
// view takes it), and whether the character is on foot.
struct PlayerNow {
  SceneObject drivenCar;
  bool walking = false;
};

PlayerNow playerNow(Scene& scene, const TypeDescription* walker, const TypeDescription* car) {
  PlayerNow now;
  for (std::size_t i = 0; i < scene.componentCount(); ++i) {
    const Scene::Entry& e = scene.entry(i);
    if (e.type == nullptr || (e.type != walker && e.type != car)) continue;
    if (!e.component->enabled() || !scene.activeInWorldAt(e.slot)) continue;
    if (e.type == walker) now.walking = true;
    if (e.type == car && !now.drivenCar.isSet()) now.drivenCar = e.component->object();
  }
  return now;
}

}  // namespace

struct UiLayer::State {
  State(Runtime& r, UiPictures& p)
      : runtime(r),
        scene(r.registry()),
        walker(r.registry().find("CharacterMotor")),
        car(r.registry().find("VehicleController")),
        fonts(loadUiFonts(r.log())),
        textures(p) {}

  // Pointer events, in the drawable pixels the layout is in; a finger also names itself.
  std::optional<std::size_t> hitAt(float x, float y) const;
  bool pointerDown(float x, float y, Pointer pointer);
  // The pad while walking, the driving buttons while driving: whether it took the press.
  bool controlsPress(Pointer pointer, float x, float y);
  bool pointerUp(float x, float y);
  UiInputField* focusedField();
  void focus(SceneObject field);
  void type(std::string text);
  void erase();

  void drawButton(ImDrawList& dl, const UiItem& item, bool hovered);
  void drawText(ImDrawList& dl, const UiItem& item);
  void drawImage(ImDrawList& dl, const UiItem& item);
  void drawField(ImDrawList& dl, const UiItem& item, bool focused);
  void drawPad(ImDrawList& dl);
  void drawDriveButtons(ImDrawList& dl);
  void drawSpeed(ImDrawList& dl);
  // The caption's size: the caption size, smaller where it would not fit the button.
  float fitted(ImFont* font, const std::string& text, float size, float room) const;
  void* picture(const std::string& name);

  Runtime& runtime;
  UiScene scene;
  const TypeDescription* walker;
  const TypeDescription* car;
  UiFonts fonts;
  std::vector<UiItem> items;  // as laid out in the last draw
  int width = 0;
  int height = 0;
  float scale = 1.0f;

  // A pointer that went down on the UI, until it comes up: its release is the UI's too.
  struct Press {
    std::optional<std::int64_t> finger;  // none: the mouse
    SceneObject button;                  // the button it went down on, if it did
  };
  std::optional<Press> press;
  SceneObject focused;         // the field that typing goes to
  bool allChosen = false;      // its whole text chosen (Ctrl+A): what is typed next replaces it
  InputPad pad;                // drawn here; Input applies its own, fed the same pointers
  DrivePedals pedals;          // likewise, while a car is driven
  PlayerNow player;            // as of the last draw
  bool touching = false;       // the last pointer was a finger: the pad shows
  ImVec2 mouse{-1.0f, -1.0f};  // where the mouse was last seen, for the button under it

  UiPictures& textures;
  std::unordered_map<std::string, std::shared_ptr<Texture>> pictures;
  std::set<std::string> missingPictures;  // reported once each
  // Held weakly by what waits in the runtime's queue, which may outlive the layer.
  std::shared_ptr<const UiWatch> watch = std::make_shared<UiWatch>();
};

UiLayer::UiLayer(Runtime& runtime, UiPictures& pictures)
    : state_(std::make_unique<State>(runtime, pictures)) {}

UiLayer::~UiLayer() = default;

void UiLayer::watch(UiWatch watch) {
  state_->watch = std::make_shared<const UiWatch>(std::move(watch));
}

std::optional<std::size_t> UiLayer::State::hitAt(float x, float y) const {
  std::vector<HitBox> boxes;
  boxes.reserve(items.size());
  for (const UiItem& item : items) boxes.push_back({item.rect, item.stopsPointer});
  return topmostAt(boxes, x, y);
}

bool UiLayer::State::controlsPress(Pointer pointer, float x, float y) {
  if (player.drivenCar.isSet()) return pedals.press(pointer, x, y, driveButtonRects(width, height));
  return pad.press(pointer, x, y, padRect(width, height));
}

bool UiLayer::State::pointerDown(float x, float y, Pointer pointer) {
  const auto hit = hitAt(x, y);
  const bool onClickable = hit && clickable(items[*hit]);
  if (!onClickable) {
    focus({});
    // A finger or the mouse on the pad walks, on the pedals drives, even over their pictures; a
    // button over them comes first. Either way the controls see the same press and apply it.
    if (controlsPress(pointer, x, y)) return false;
    if (!hit) return false;
    press = Press{pointer, {}};  // a panel covers what lies under it, the world included
    return true;
  }
  const UiItem& item = items[*hit];
  const bool isField = item.kind == UiKind::InputField;
  focus(isField && !item.dimmed ? item.object : SceneObject{});
  press = Press{pointer, isField ? SceneObject{} : item.object};
  return true;
}

bool UiLayer::State::pointerUp(float x, float y) {
  if (!press) return false;
  const SceneObject down = press->button;
  press.reset();
  if (!down.isSet()) return true;
  const auto hit = hitAt(x, y);
  // A press that slides off the button before it lifts is no click, as on a phone.
  if (hit && items[*hit].object == down && items[*hit].kind == UiKind::Button) {
    runtime.queue([r = &runtime, down, watching = std::weak_ptr(watch)] {
      if (!down.alive()) return;
      if (const auto w = watching.lock(); w && w->clicked) w->clicked(down.path());
      r->click(down);
    });
  }
  return true;
}

UiInputField* UiLayer::State::focusedField() {
  if (!focused.alive() || !focused.activeInWorld()) {
    focus({});
    return nullptr;
  }
  auto* field = focused.findComponent<UiInputField>();
  if (field == nullptr || !field->enabled()) {
    focus({});
    return nullptr;
  }
  return field;
}

// A field given or taking the focus starts with nothing of its text chosen.
void UiLayer::State::focus(SceneObject field) {
  focused = std::move(field);
  allChosen = false;
}

// Typing reaches the field as the scenario's `type` does: not while its object is inactive in
// the world, nor while the field is disabled; it arrives with the next frame's input. Over a text
// all chosen, it takes the text's place.
void UiLayer::State::type(std::string text) {
  if (text.empty()) return;  // nothing printable: a chosen text stays, and stays chosen
  runtime.queue([object = focused, text = std::move(text), replacing = allChosen,
                 watching = std::weak_ptr(watch)] {
    if (!object.alive() || !object.activeInWorld()) return;
    auto* field = object.findComponent<UiInputField>();
    if (field == nullptr || !field->enabled()) return;
    if (replacing)
      field->text = text;
    else
      field->text += text;
    // A field holds as much as a UI text may; what is typed past that is not taken.
    field->text.resize(wholeCharactersWithin(field->text));
    if (const auto w = watching.lock(); w && w->typed) w->typed(object.path(), field->text);
  });
  allChosen = false;
}

// A backspace takes the last character, or all of a text chosen.
void UiLayer::State::erase() {
  runtime.queue([object = focused, clearing = allChosen, watching = std::weak_ptr(watch)] {
    if (!object.alive() || !object.activeInWorld()) return;
    auto* field = object.findComponent<UiInputField>();
    if (field == nullptr || !field->enabled() || field->text.empty()) return;
    if (clearing)
      field->text.clear();
    else
      eraseLastCharacter(field->text);
    if (const auto w = watching.lock(); w && w->typed) w->typed(object.path(), field->text);
  });
  allChosen = false;
}

bool UiLayer::handleEvent(const InputEvent& event) {
  State& s = *state_;
  const ImGuiIO& io = ImGui::GetIO();
  using Kind = InputEvent::Kind;
  if (event.isPointer() && !event.finger) s.mouse = ImVec2(event.x, event.y);
  switch (event.kind) {
    case Kind::PointerDown:
      s.touching = event.finger.has_value();
      // A window of ImGui's own (the file picker) over the game takes its own clicks.
      if (io.WantCaptureMouse) return false;
      if (s.press) {  // another pointer while the UI holds one: the pad or pedals, or nothing
        s.controlsPress(event.finger, event.x, event.y);
        return false;
      }
      // False for a pointer the pad or the pedals took: the controls see it and act on it.
      return s.pointerDown(event.x, event.y, event.finger);
    case Kind::PointerUp:
      s.pad.release(event.finger);
      s.pedals.release(event.finger);
      if (s.press && s.press->finger == event.finger) return s.pointerUp(event.x, event.y);
      return false;
    case Kind::PointerMove:
      if (!event.finger) s.touching = false;
      s.pad.move(event.finger, event.x, event.y);
      s.pedals.move(event.finger, event.x, event.y, driveButtonRects(s.width, s.height));
      return false;
    case Kind::Text:
    case Kind::Paste:
      if (io.WantTextInput || s.focusedField() == nullptr) return false;
      s.type(event.kind == Kind::Text ? printable(event.text) : singleLine(event.text));
      return true;
    case Kind::SelectAll:
      if (io.WantTextInput || s.focusedField() == nullptr) return false;
      s.allChosen = true;
      return true;
    case Kind::KeyDown: {
      s.touching = false;
      if (io.WantTextInput || s.focusedField() == nullptr) return false;
      if (event.key == Key::Backspace) {
        s.erase();
      } else if (event.key == Key::Enter || event.key == Key::Escape) {
        // Done typing: the field keeps its text, and the keys walk and Escape closes again.
        s.focus({});
      }
      // Every other key is typing (its text comes as text input), not walking.
      return true;
    }
    case Kind::FocusLost:
      s.pad.clear();
      s.pedals.clear();
      s.press.reset();
      return false;
    case Kind::KeyUp:
    case Kind::OtherButton:
    case Kind::Quit:
      return false;
  }
  return false;
}

float UiLayer::State::fitted(ImFont* font, const std::string& text, float size, float room) const {
  const float wide = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str()).x;
  if (wide <= room || wide <= 0.0f) return size;
  return std::max(size * room / wide, 9.0f * scale);
}

void UiLayer::State::drawButton(ImDrawList& dl, const UiItem& item, bool hovered) {
  const ScreenRect& r = item.rect;
  const ImVec2 a(r.x, r.y);
  const ImVec2 b(r.x + r.w, r.y + r.h);
  const float rounding = kRounding * scale;
  ImU32 fill = rgba(0.12f, 0.42f, 0.72f, 0.95f);
  ImU32 edge = rgba(0.55f, 0.78f, 1.0f, 0.9f);
  ImU32 ink = rgba(1.0f, 1.0f, 1.0f, 1.0f);
  if (item.dimmed) {
    fill = rgba(0.32f, 0.34f, 0.38f, 0.7f);
    edge = rgba(0.5f, 0.52f, 0.56f, 0.6f);
    ink = rgba(0.82f, 0.82f, 0.85f, 0.6f);
  } else if (item.selected) {
    // The choice in use: green, with a bright edge, so it reads at a glance among its row.
    fill = rgba(0.1f, 0.55f, 0.3f, 1.0f);
    edge = rgba(0.85f, 1.0f, 0.85f, 1.0f);
  } else if (hovered) {
    fill = rgba(0.2f, 0.55f, 0.88f, 1.0f);
  }
  const bool marked = item.selected && !item.dimmed;
  dl.AddRectFilled(a, b, fill, rounding);
  dl.AddRect(a, b, edge, rounding, 0, std::max(1.0f, (marked ? 3.0f : 1.5f) * scale));
  // A marked button keeps room on its left for a check mark, drawn as lines: the caption font
  // need not have the glyph.
  const float mark = marked ? std::min(r.h * 0.5f, r.w * 0.15f) : 0.0f;
  const std::string text = shownLine(caption(item));
  const float size = fitted(fonts.caption, text, std::min(kCaptionSize * scale, r.h * 0.6f),
                            r.w - 2.0f * kPadding * scale - 2.0f * mark);
  const ImVec2 extent = fonts.caption->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
  const ImVec2 at(std::round(r.x + (r.w - extent.x) / 2.0f),
                  std::round(r.y + (r.h - extent.y) / 2.0f));
  const ImVec4 clip(r.x, r.y, r.x + r.w, r.y + r.h);
  dl.AddText(fonts.caption, size, at, ink, text.c_str(), nullptr, 0.0f, &clip);
  if (marked) {
    const float left = r.x + kPadding * scale;
    const float middle = r.y + r.h / 2.0f;
    const ImVec2 tick[3] = {ImVec2(left, middle),
                            ImVec2(left + mark * 0.35f, middle + mark * 0.35f),
                            ImVec2(left + mark, middle - mark * 0.45f)};
    dl.AddPolyline(tick, 3, ink, 0, std::max(2.0f, 3.0f * scale));
  }
}

void UiLayer::State::drawText(ImDrawList& dl, const UiItem& item) {
  const std::string text = shownLines(static_cast<const UiText*>(item.element)->text);
  if (text.empty()) return;
  const ScreenRect& r = item.rect;
  // As large as the rect's height allows, smaller until the words (wrapped at its width) fit.
  const float smallest = 11.0f * scale;
  float size = std::min(kTextSize * scale, std::max(r.h * 0.8f, smallest));
  ImVec2 extent = fonts.text->CalcTextSizeA(size, FLT_MAX, r.w, text.c_str());
  while (extent.y > r.h && size > smallest) {
    size = std::max(size * 0.92f, smallest);
    extent = fonts.text->CalcTextSizeA(size, FLT_MAX, r.w, text.c_str());
  }
  // One line sits in the middle of its rect; wrapped lines start at its top.
  const float top = std::round(extent.y <= r.h ? r.y + (r.h - extent.y) / 2.0f : r.y);
  const ImVec4 clip(r.x, r.y, r.x + r.w, r.y + r.h);
  // A dark backing behind the words keeps them readable over sky and walls alike.
  const float margin = 6.0f * scale;
  dl.AddRectFilled(ImVec2(r.x - margin, top - margin / 2.0f),
                   ImVec2(r.x + std::min(extent.x, r.w) + margin,
                          std::min(top + extent.y, r.y + r.h) + margin / 2.0f),
                   rgba(0.0f, 0.0f, 0.0f, 0.45f), kRounding * scale);
  dl.AddText(fonts.text, size, ImVec2(std::round(r.x), top), rgba(1, 1, 1, 1), text.c_str(),
             nullptr, r.w, &clip);
}

void* UiLayer::State::picture(const std::string& name) {
  auto it = pictures.find(name);
  if (it == pictures.end()) {
    if (missingPictures.contains(name)) return nullptr;
    try {
      it = pictures.emplace(name, runtime.loadPicture(name)).first;
    } catch (const std::exception& e) {
      runtime.log().error(std::string("UiImage: ") + e.what());
      missingPictures.insert(name);
      return nullptr;
    }
  }
  return textures.bind(it->second);
}

void UiLayer::State::drawImage(ImDrawList& dl, const UiItem& item) {
  const auto& image = static_cast<const UiImage&>(*item.element);
  const ScreenRect& r = item.rect;
  const ImVec2 a(r.x, r.y);
  const ImVec2 b(r.x + r.w, r.y + r.h);
  bool drawn = false;
  if (!image.picture.empty()) {
    if (const auto texture = picture(image.picture)) {
      dl.AddImageRounded(texture, a, b, ImVec2(0, 0), ImVec2(1, 1), rgba(image.color),
                         kRounding * scale);
      drawn = true;
    }
  }
  if (!drawn) dl.AddRectFilled(a, b, rgba(image.color), kRounding * scale);
  const std::string text = shownLine(image.label);
  if (text.empty()) return;
  // The words in its middle as a button's caption, dark on a light colour, white on a dark one.
  const float size = fitted(fonts.caption, text, std::min(kCaptionSize * scale, r.h * 0.6f),
                            r.w - 2.0f * kPadding * scale);
  const ImVec2 extent = fonts.caption->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
  const ImVec2 at(std::round(r.x + (r.w - extent.x) / 2.0f),
                  std::round(r.y + (r.h - extent.y) / 2.0f));
  const float light = 0.3f * image.color.r + 0.59f * image.color.g + 0.11f * image.color.b;
  const ImU32 ink = light > 0.6f ? rgba(0.1f, 0.08f, 0.02f, 1.0f) : rgba(1.0f, 1.0f, 1.0f, 1.0f);
  const ImVec4 clip(r.x, r.y, r.x + r.w, r.y + r.h);
  dl.AddText(fonts.caption, size, at, ink, text.c_str(), nullptr, 0.0f, &clip);
}

void UiLayer::State::drawField(ImDrawList& dl, const UiItem& item, bool focusedNow) {
  const std::string text = shownLine(static_cast<const UiInputField*>(item.element)->text);
  const ScreenRect& r = item.rect;
  const ImVec2 a(r.x, r.y);
  const ImVec2 b(r.x + r.w, r.y + r.h);
  const float rounding = kRounding * scale;
  dl.AddRectFilled(a, b, item.dimmed ? rgba(0.7f, 0.7f, 0.72f, 0.8f) : rgba(0.97f, 0.97f, 0.97f, 1),
                   rounding);
  dl.AddRect(a, b, focusedNow ? rgba(0.2f, 0.6f, 1.0f, 1) : rgba(0.45f, 0.47f, 0.5f, 1), rounding,
             0, (focusedNow ? 2.5f : 1.5f) * scale);
  const float size = std::min(kTextSize * scale, r.h * 0.55f);
  const float inner = r.w - 2.0f * kPadding * scale;
  const float wide = fonts.text->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str()).x;
  // A long address shows its end, where the caret is.
  const float left = r.x + kPadding * scale + std::min(0.0f, inner - wide);
  const float top = r.y + (r.h - size) / 2.0f;
  const ImVec4 clip(r.x + kPadding * scale * 0.5f, r.y, r.x + r.w - kPadding * scale * 0.5f,
                    r.y + r.h);
  if (focusedNow && allChosen && !text.empty()) {
    // The chosen text on a light blue band, as an editor shows a selection.
    dl.PushClipRect(ImVec2(clip.x, clip.y), ImVec2(clip.z, clip.w), true);
    dl.AddRectFilled(ImVec2(std::round(left) - scale, top - scale),
                     ImVec2(std::round(left + wide) + scale, top + size + scale),
                     rgba(0.55f, 0.75f, 1.0f, 1.0f));
    dl.PopClipRect();
  }
  dl.AddText(fonts.text, size, ImVec2(std::round(left), std::round(top)),
             rgba(0.08f, 0.08f, 0.1f, item.dimmed ? 0.6f : 1.0f), text.c_str(), nullptr, 0.0f,
             &clip);
  if (focusedNow && std::fmod(ImGui::GetTime(), 1.0) < 0.6) {
    const float x = std::round(std::min(left + wide + 1.5f * scale, r.x + r.w - kPadding * scale));
    dl.AddLine(ImVec2(x, top), ImVec2(x, top + size), rgba(0.1f, 0.1f, 0.15f, 1),
               std::max(1.0f, 2.0f * scale));
  }
}

void UiLayer::State::drawPad(ImDrawList& dl) {
  const ScreenRect r = padRect(width, height);
  const ImVec2 centre(r.x + r.w / 2.0f, r.y + r.h / 2.0f);
  const float radius = std::min(r.w, r.h) / 2.0f;
  dl.AddCircleFilled(centre, radius, rgba(0.1f, 0.1f, 0.12f, 0.35f), 48);
  dl.AddCircle(centre, radius, rgba(1, 1, 1, 0.6f), 48, std::max(1.5f, 2.0f * scale));
  const glm::vec2 stick = pad.stick();
  const ImVec2 knob(centre.x + stick.x * radius * 0.6f, centre.y - stick.y * radius * 0.6f);
  dl.AddCircleFilled(knob, radius * 0.35f, rgba(1, 1, 1, pad.held() ? 0.8f : 0.5f), 32);
}

void UiLayer::State::drawDriveButtons(ImDrawList& dl) {
  const DriveButtonRects rects = driveButtonRects(width, height);
  const float rounding = 2.0f * kRounding * scale;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const auto button = static_cast<DriveButton>(i);
    const ScreenRect& r = rects[i];
    const bool down = pedals.held(button);
    const ImVec2 a(r.x, r.y);
    const ImVec2 b(r.x + r.w, r.y + r.h);
    dl.AddRectFilled(a, b, down ? rgba(1, 1, 1, 0.55f) : rgba(0.1f, 0.1f, 0.12f, 0.45f), rounding);
    dl.AddRect(a, b, rgba(1, 1, 1, down ? 0.95f : 0.7f), rounding, 0, std::max(1.5f, 2.0f * scale));
    const ImU32 ink = down ? rgba(0.05f, 0.05f, 0.08f, 1) : rgba(1, 1, 1, 0.9f);
    const ImVec2 c(r.x + r.w / 2.0f, r.y + r.h / 2.0f);
    const float arm = std::min(r.w, r.h) * 0.28f;
    switch (button) {
      case DriveButton::SteerLeft:
        dl.AddTriangleFilled(ImVec2(c.x - arm, c.y), ImVec2(c.x + arm * 0.7f, c.y - arm),
                             ImVec2(c.x + arm * 0.7f, c.y + arm), ink);
        break;
      case DriveButton::SteerRight:
        dl.AddTriangleFilled(ImVec2(c.x + arm, c.y), ImVec2(c.x - arm * 0.7f, c.y + arm),
                             ImVec2(c.x - arm * 0.7f, c.y - arm), ink);
        break;
      case DriveButton::Brake:
      case DriveButton::Accelerator: {
        // A pedal's ribs, and what it does in words.
        for (int rib = 0; rib < 3; ++rib) {
          const float y = r.y + r.h * (0.2f + 0.12f * static_cast<float>(rib));
          dl.AddLine(ImVec2(r.x + r.w * 0.25f, y), ImVec2(r.x + r.w * 0.75f, y), ink,
                     std::max(1.5f, 3.0f * scale));
        }
        const std::string text = button == DriveButton::Brake ? "Freio" : "Acelerar";
        const float size =
            fitted(fonts.caption, text, kCaptionSize * scale, r.w - kPadding * scale);
        const ImVec2 extent = fonts.caption->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
        dl.AddText(fonts.caption, size,
                   ImVec2(std::round(c.x - extent.x / 2.0f), std::round(r.y + r.h * 0.62f)), ink,
                   text.c_str());
        break;
      }
    }
  }
}

void UiLayer::State::drawSpeed(ImDrawList& dl) {
  Simulation* simulation = runtime.simulation();
  if (simulation == nullptr) return;
  const auto speed = simulation->speed(player.drivenCar);
  if (!speed) return;
  const ScreenRect r = speedReadoutRect(width, height);
  dl.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.w, r.y + r.h), rgba(0, 0, 0, 0.5f),
                   2.0f * kRounding * scale);
  const std::string text = speedReadoutText(*speed);
  const float size = fitted(fonts.caption, text, r.h * 0.62f, r.w - 2.0f * kPadding * scale);
  const ImVec2 extent = fonts.caption->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
  dl.AddText(
      fonts.caption, size,
      ImVec2(std::round(r.x + (r.w - extent.x) / 2.0f), std::round(r.y + (r.h - extent.y) / 2.0f)),
      rgba(1, 1, 1, 1), text.c_str());
}

void UiLayer::draw(int widthPx, int heightPx) {
  State& s = *state_;
  s.width = widthPx;
  s.height = heightPx;
  s.scale = uiScale(widthPx, heightPx);
  s.items = s.scene.collect(s.runtime.scene(), widthPx, heightPx);
  const PlayerNow player = playerNow(s.runtime.scene(), s.walker, s.car);
  if (player.drivenCar != s.player.drivenCar || player.walking != s.player.walking) {
    // Boarded or left a car: what the old controls held lets go, as the input's copy does.
    s.pad.clear();
    s.pedals.clear();
  }
  s.player = player;
  s.textures.sweep();

  ImDrawList& dl = *ImGui::GetBackgroundDrawList();
  const float mx = s.mouse.x;
  const float my = s.mouse.y;
  const UiInputField* field = s.focusedField();
  for (const UiItem& item : s.items) {
    switch (item.kind) {
      case UiKind::Button:
        s.drawButton(dl, item, !s.touching && item.rect.contains(mx, my));
        break;
      case UiKind::Text:
        s.drawText(dl, item);
        break;
      case UiKind::Image:
        s.drawImage(dl, item);
        break;
      case UiKind::InputField:
        s.drawField(dl, item, field != nullptr && item.element == field);
        break;
    }
  }
  if (s.player.drivenCar.isSet()) {
    s.drawDriveButtons(dl);
    s.drawSpeed(dl);
  } else if (s.player.walking && (s.touching || s.pad.held())) {
    s.drawPad(dl);
  }
}

std::uint64_t UiLayer::pictureUploads() const {
  return state_->textures.uploads();
}

std::vector<std::pair<std::string, std::array<int, 4>>> UiLayer::clickableRects() const {
  std::vector<std::pair<std::string, std::array<int, 4>>> out;
  for (const UiItem& item : state_->items) {
    if (!clickable(item) || item.dimmed || !item.object.alive()) continue;
    out.emplace_back(item.object.path(), wholePixels(item.rect, state_->width, state_->height));
  }
  if (state_->player.drivenCar.isSet()) {
    const DriveButtonRects rects = driveButtonRects(state_->width, state_->height);
    for (std::size_t i = 0; i < rects.size(); ++i)
      out.emplace_back(driveButtonName(static_cast<DriveButton>(i)),
                       wholePixels(rects[i], state_->width, state_->height));
  }
  return out;
}

bool UiLayer::clickableOver(const ScreenRect& rect) const {
  return std::any_of(state_->items.begin(), state_->items.end(), [&](const UiItem& item) {
    return clickable(item) && item.object.alive() && item.rect.overlaps(rect);
  });
}

void UiLayer::drawnAreas(std::vector<ScreenRect>& out) const {
  out.clear();
  for (const UiItem& item : state_->items) out.push_back(item.rect);
}

const UiFonts& UiLayer::fonts() const {
  return state_->fonts;
}

}  // namespace rodovia::ui
