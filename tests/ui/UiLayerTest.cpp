// The UI layer between the window's events and the game: a press and release on a button
// clicks it through the runtime (at the next frame, as a scenario's click), the topmost button
// under the pointer takes it, a caption lets it through to its button, a panel covers what it
// is drawn over, a dimmed button swallows it, a press that
// slides off is no click; a field takes focus on a click and typing goes into it, keys and all,
// spaces kept, Ctrl+A choosing its text for typing to replace, Escape leaving it; --ui-rects
// lists what takes clicks now; the mouse on the walking pad or the driving buttons is left to the
// controls; an image's label is drawn in its middle. No window: an ImGui context without a
// renderer.

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/Ui.h"
#include "host/VehicleController.h"
#include "support/TestWorld.h"
#include "ui/UiLayer.h"
#include "ui/UiPictures.h"

namespace rodovia::ui {
namespace {

using test::TestWorld;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

constexpr const char* kScreen = R"js({"objects": [
  {"name": "Log", "components": [{"type": "Recorder", "fields": {"label": "log"}}]},
  {"name": "Go", "components": [{"type": "UiButton", "fields": {"rect": [100, 100, 200, 60]},
      "onClick": ["Log:Recorder.Say(\"go\")"]}]},
  {"name": "Over", "components": [{"type": "UiButton", "fields": {
      "label": "Por cima", "rect": [250, 100, 200, 60]}, "onClick": ["Log:Recorder.Say(\"over\")"]}]},
  {"name": "Caption", "components": [{"type": "UiText", "fields": {
      "text": "Vai", "rect": [100, 100, 350, 60]}}]},
  {"name": "Covered", "components": [{"type": "UiButton", "fields": {"rect": [620, 450, 100, 40]},
      "onClick": ["Log:Recorder.Say(\"covered\")"]}]},
  {"name": "Panel", "components": [{"type": "UiImage", "fields": {
      "color": [0, 0, 0, 0.8], "rect": [600, 300, 300, 200]}}]},
  {"name": "OnPanel", "components": [{"type": "UiButton", "fields": {"rect": [650, 350, 200, 60]},
      "onClick": ["Log:Recorder.Say(\"on panel\")"]}]},
  {"name": "Dim", "components": [{"type": "UiButton", "fields": {
      "interactable": false, "rect": [100, 300, 200, 60]}, "onClick": ["Log:Recorder.Say(\"dim\")"]}]},
  {"name": "Field", "components": [{"type": "UiInputField", "fields": {"rect": [100, 400, 400, 60]}}]},
  {"name": "Away", "active": false, "components": [{"type": "UiButton", "fields": {
      "rect": [700, 100, 200, 60]}, "onClick": ["Log:Recorder.Say(\"away\")"]}]}
]})js";

// A context of ImGui's own for each test, its fonts built without a graphics card.
class ImGuiContext {
 public:
  ImGuiContext() : context_(ImGui::CreateContext()) {
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().DisplaySize = ImVec2(1280, 720);
  }
  ~ImGuiContext() { ImGui::DestroyContext(context_); }
  ImGuiContext(const ImGuiContext&) = delete;
  ImGuiContext& operator=(const ImGuiContext&) = delete;

  void draw(UiLayer& ui) {
    unsigned char* pixels = nullptr;
    int w = 0;
    int h = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::NewFrame();
    ui.draw(1280, 720);
    ImGui::Render();
  }

 private:
  ::ImGuiContext* context_;
};

using Kind = InputEvent::Kind;

// The UI's pictures with no graphics card: each texture drawn gets a name of its own.
class NoCardPictures final : public UiPictures {
 public:
  void* bind(const std::shared_ptr<Texture>& texture) override {
    auto [it, added] = names_.emplace(texture.get(), names_.size() + 1);
    uploads_ += added ? 1 : 0;
    return reinterpret_cast<void*>(it->second);
  }
  void sweep() override {}
  std::uint64_t uploads() const override { return uploads_; }

 private:
  std::map<const Texture*, std::uintptr_t> names_;
  std::uint64_t uploads_ = 0;
};

InputEvent mouse(Kind kind, float x, float y) {
  InputEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  return e;
}

InputEvent finger(Kind kind, std::int64_t id, float x, float y) {
  InputEvent e = mouse(kind, x, y);
  e.finger = id;
  return e;
}

InputEvent text(const char* typed) {
  InputEvent e;
  e.kind = Kind::Text;
  e.text = typed;
  return e;
}

InputEvent key(Key pressed) {
  InputEvent e;
  e.kind = Kind::KeyDown;
  e.key = pressed;
  return e;
}

InputEvent paste(const char* pasted) {
  InputEvent e = text(pasted);
  e.kind = Kind::Paste;
  return e;
}

InputEvent selectAll() {
  InputEvent e;
  e.kind = Kind::SelectAll;
  return e;
}

struct Screen {
  Screen() {
    world.load(kScreen);
    world.frames(1);  // the recorder's own start and frame lines come first
    imgui.draw(ui);
    world.journal();
  }
  // A press and a release at (x, y): whether the UI took each.
  std::array<bool, 2> click(int x, int y) {
    return {ui.handleEvent(mouse(Kind::PointerDown, x, y)),
            ui.handleEvent(mouse(Kind::PointerUp, x, y))};
  }

  TestWorld world;
  ImGuiContext imgui;
  NoCardPictures pictures;
  UiLayer ui{world.runtime, pictures};
};

TEST(UiLayer, AClickGoesToTheTopmostButtonUnderThePointerAtTheNextFrame) {
  struct Case {
    const char* name;
    int x;
    int y;
    bool taken;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"a button", 150, 130, true, {"log Say(go) @2", "log onFrame @2"}},
      {"two buttons: the later one", 275, 130, true, {"log Say(over) @2", "log onFrame @2"}},
      {"only the later one", 420, 130, true, {"log Say(over) @2", "log onFrame @2"}},
      {"a dimmed button swallows it", 150, 330, true, {"log onFrame @2"}},
      {"an inactive button is not there", 750, 130, false, {"log onFrame @2"}},
      {"nothing there", 900, 600, false, {"log onFrame @2"}},
      {"a button on a panel", 700, 370, true, {"log Say(on panel) @2", "log onFrame @2"}},
      {"a button under the panel", 650, 470, true, {"log onFrame @2"}},
      {"the panel itself", 880, 320, true, {"log onFrame @2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s;
    EXPECT_EQ(s.click(c.x, c.y), (std::array<bool, 2>{c.taken, c.taken}));
    EXPECT_THAT(s.world.journal(), IsEmpty());  // nothing before the frame
    s.world.frames(1);
    EXPECT_EQ(s.world.journal(), c.said);
  }
}

TEST(UiLayer, APressThatSlidesOffTheButtonIsNoClick) {
  Screen s;
  EXPECT_TRUE(s.ui.handleEvent(mouse(Kind::PointerDown, 150, 130)));
  EXPECT_TRUE(s.ui.handleEvent(mouse(Kind::PointerUp, 150, 250)));
  // Onto another button is no click either.
  EXPECT_TRUE(s.ui.handleEvent(mouse(Kind::PointerDown, 150, 130)));
  EXPECT_TRUE(s.ui.handleEvent(mouse(Kind::PointerUp, 420, 130)));
  s.world.frames(1);
  EXPECT_THAT(s.world.journal(), ElementsAre("log onFrame @2"));
}

TEST(UiLayer, AFingerClicksAsTheMouseDoesAndOnThePadIsLeftToInput) {
  Screen s;
  EXPECT_TRUE(s.ui.handleEvent(finger(Kind::PointerDown, 3, 150, 130)));
  // A second finger meanwhile, on the pad in the bottom-left corner: the pad's, not a click.
  EXPECT_FALSE(s.ui.handleEvent(finger(Kind::PointerDown, 4, 150, 570)));
  EXPECT_FALSE(s.ui.handleEvent(finger(Kind::PointerMove, 4, 200, 540)));
  EXPECT_FALSE(s.ui.handleEvent(finger(Kind::PointerUp, 4, 200, 540)));
  EXPECT_TRUE(s.ui.handleEvent(finger(Kind::PointerUp, 3, 150, 130)));
  s.world.frames(1);
  EXPECT_THAT(s.world.journal(), ElementsAre("log Say(go) @2", "log onFrame @2"));
  // A finger on nothing, away from the pad, is the world's too.
  EXPECT_FALSE(s.ui.handleEvent(finger(Kind::PointerDown, 5, 1000, 650)));
}

// The walking pad's picture in the bottom-left corner, as City draws it, a character on foot and a
// parked car.
constexpr const char* kCorners = R"js({"objects": [
  {"name": "Walker", "components": [{"type": "CharacterMotor"}]},
  {"name": "Joystick", "components": [{"type": "UiImage", "fields": {
      "color": [1, 1, 1, 0.15], "rect": [40, 40, 220, 220], "anchor": "bottom-left"}}]},
  {"name": "Car", "components": [{"type": "VehicleController", "enabled": false}]}
]})js";

struct Corners {
  Corners() {
    world.load(kCorners);
    world.frames(1);
    imgui.draw(ui);
  }
  void board() {
    world.object("Walker").setActive(false);
    world.component<VehicleController>("Car").setEnabled(true);
    imgui.draw(ui);
  }
  TestWorld world;
  ImGuiContext imgui;
  NoCardPictures pictures;
  UiLayer ui{world.runtime, pictures};
};

TEST(UiLayer, TheMouseOnThePadOrThePedalsIsLeftToTheControlsAndElsewhereToTheWorld) {
  struct Case {
    const char* name;
    bool driving;
    float x;
    float y;
    bool taken;  // by the UI; false leaves it to the controls or the world
  };
  // At 1280 x 720 the pad is the circle in [40, 460, 220, 220]; driving, the steering buttons
  // fill that square and the accelerator is [1120, 470, 120, 210].
  const Case cases[] = {
      {"walking: on the pad, over its picture", false, 150, 570, false},
      {"walking: the picture's corner, off the pad", false, 45, 465, true},
      {"walking: on nothing", false, 640, 360, false},
      {"walking: where the accelerator is when driving", false, 1180, 575, false},
      {"driving: on the accelerator", true, 1180, 575, false},
      {"driving: steer left, over the picture's corner", true, 45, 465, false},
      {"driving: on nothing", true, 640, 360, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Corners s;
    if (c.driving) s.board();
    EXPECT_EQ(s.ui.handleEvent(mouse(Kind::PointerDown, c.x, c.y)), c.taken);
    EXPECT_FALSE(s.ui.handleEvent(mouse(Kind::PointerMove, c.x + 20, c.y)));
    EXPECT_EQ(s.ui.handleEvent(mouse(Kind::PointerUp, c.x + 20, c.y)), c.taken);
  }
}

TEST(UiLayer, WhileACarIsDrivenItsButtonsAreListedWithTheClickables) {
  Corners s;
  EXPECT_THAT(s.ui.clickableRects(), IsEmpty());
  s.board();
  EXPECT_THAT(s.ui.clickableRects(),
              ElementsAre(Pair("Drive/SteerLeft", std::array<int, 4>{40, 460, 104, 220}),
                          Pair("Drive/SteerRight", std::array<int, 4>{156, 460, 104, 220}),
                          Pair("Drive/Brake", std::array<int, 4>{980, 530, 120, 150}),
                          Pair("Drive/Accelerator", std::array<int, 4>{1120, 470, 120, 210})));
  // Out of the car again: they go.
  s.world.component<VehicleController>("Car").setEnabled(false);
  s.world.object("Walker").setActive(true);
  s.imgui.draw(s.ui);
  EXPECT_THAT(s.ui.clickableRects(), IsEmpty());
}

TEST(UiLayer, TypingGoesIntoTheFocusedFieldUntilEnterOrAClickElsewhere) {
  Screen s;
  auto& field = s.world.component<UiInputField>("Field");
  // Before a click on it, typing is the world's.
  EXPECT_FALSE(s.ui.handleEvent(text("x")));
  EXPECT_FALSE(s.ui.handleEvent(key(Key::W)));
  EXPECT_EQ(s.click(200, 430), (std::array<bool, 2>{true, true}));
  EXPECT_TRUE(s.ui.handleEvent(text("http://127.0.0.1/pó")));
  EXPECT_TRUE(s.ui.handleEvent(key(Key::W)));  // typed, not walked
  EXPECT_TRUE(s.ui.handleEvent(key(Key::Backspace)));
  s.world.frames(1);
  EXPECT_EQ(field.text, "http://127.0.0.1/p");
  EXPECT_TRUE(s.ui.handleEvent(text("ng")));
  EXPECT_TRUE(s.ui.handleEvent(key(Key::Enter)));
  EXPECT_FALSE(s.ui.handleEvent(text("!")));
  s.world.frames(1);
  EXPECT_EQ(field.text, "http://127.0.0.1/png");
  // Focus again, then a click on nothing lets it go.
  s.click(200, 430);
  EXPECT_TRUE(s.ui.handleEvent(text("?")));
  EXPECT_EQ(s.click(900, 600), (std::array<bool, 2>{false, false}));
  EXPECT_FALSE(s.ui.handleEvent(text("!")));
  s.world.frames(1);
  EXPECT_EQ(field.text, "http://127.0.0.1/png?");
}

TEST(UiLayer, TypedTextReachesTheFieldWithEverySpaceItHolds) {
  struct Case {
    std::vector<std::string> events;  // the text of each typing event, in order
    std::string field;
  };
  const Case cases[] = {
      {{"a", " ", "b"}, "a b"},
      {{"a b"}, "a b"},
      {{" ", "a"}, " a"},
      {{"a", " "}, "a "},
      {{" lead", "trail ", " "}, " leadtrail  "},
      {{"abc", "de f"}, "abcde f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.events));
    Screen s;
    std::vector<std::string> told;  // what the recording would be told, the whole text each time
    s.ui.watch({{}, [&told](const std::string&, const std::string& t) { told.push_back(t); }});
    s.click(200, 430);
    for (const std::string& typed : c.events) EXPECT_TRUE(s.ui.handleEvent(text(typed.c_str())));
    s.world.frames(1);
    EXPECT_EQ(s.world.component<UiInputField>("Field").text, c.field);
    ASSERT_EQ(told.size(), c.events.size());
    EXPECT_EQ(told.back(), c.field);
  }
}

TEST(UiLayer, EscapeLeavesTheFocusedFieldWithItsTextAndOutsideOneIsNotTaken) {
  Screen s;
  auto& field = s.world.component<UiInputField>("Field");
  EXPECT_FALSE(s.ui.handleEvent(key(Key::Escape))) << "no field: Escape closes the window";
  s.click(200, 430);
  EXPECT_TRUE(s.ui.handleEvent(text("a b")));
  EXPECT_TRUE(s.ui.handleEvent(key(Key::Escape)));  // leaves the field, the game goes on
  // Out of the field: typing and keys are the world's again, and Escape closes the window.
  EXPECT_FALSE(s.ui.handleEvent(text("c")));
  EXPECT_FALSE(s.ui.handleEvent(key(Key::W)));
  EXPECT_FALSE(s.ui.handleEvent(key(Key::Escape)));
  s.world.frames(1);
  EXPECT_EQ(field.text, "a b");
  // A click focuses it again, where typing goes on from its text.
  s.click(200, 430);
  EXPECT_TRUE(s.ui.handleEvent(text("!")));
  s.world.frames(1);
  EXPECT_EQ(field.text, "a b!");
}

TEST(UiLayer, CtrlAChoosesTheFieldsWholeTextForWhatIsTypedNextToReplace) {
  struct Case {
    const char* what;
    std::vector<InputEvent> events;  // after a click on the field, which holds "velho"
    std::string field;
  };
  const Case cases[] = {
      {"typing replaces it", {selectAll(), text("novo")}, "novo"},
      {"a space replaces it too", {selectAll(), text(" ")}, " "},
      {"then typing goes on after", {selectAll(), text("a"), text(" b")}, "a b"},
      {"a paste replaces it", {selectAll(), paste("http://x/y.png")}, "http://x/y.png"},
      {"a backspace clears it", {selectAll(), key(Key::Backspace), text("z")}, "z"},
      {"the choice stays over a key that types nothing",
       {selectAll(), key(Key::Other), text("\x01"), text("z")},
       "z"},
      {"Ctrl+A twice is the same", {selectAll(), selectAll(), text("n")}, "n"},
      {"leaving the field lets the choice go",
       {selectAll(), key(Key::Escape), mouse(Kind::PointerDown, 200, 430),
        mouse(Kind::PointerUp, 200, 430), text("!")},
       "velho!"},
      {"without Ctrl+A, typing adds", {text(" novo")}, "velho novo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s;
    auto& field = s.world.component<UiInputField>("Field");
    field.text = "velho";
    EXPECT_FALSE(s.ui.handleEvent(selectAll())) << "no field focused: nothing to choose";
    s.click(200, 430);
    for (const InputEvent& e : c.events) s.ui.handleEvent(e);
    s.world.frames(1);
    EXPECT_EQ(field.text, c.field);
  }
  Screen s;
  s.click(200, 430);
  EXPECT_TRUE(s.ui.handleEvent(selectAll())) << "a focused field takes it";
}

TEST(UiLayer, AFieldThatIsDisabledOrHiddenTakesNoTyping) {
  Screen s;
  auto& field = s.world.component<UiInputField>("Field");
  s.click(200, 430);
  EXPECT_TRUE(s.ui.handleEvent(text("a")));
  field.setEnabled(false);  // typed before, arriving after: the field refuses it too
  s.world.frames(1);
  EXPECT_EQ(field.text, "");
  EXPECT_FALSE(s.ui.handleEvent(text("b")));
  field.setEnabled(true);
  s.imgui.draw(s.ui);
  s.click(200, 430);
  s.world.object("Field").setActive(false);
  EXPECT_FALSE(s.ui.handleEvent(text("c")));
  s.world.frames(1);
  EXPECT_EQ(field.text, "");
}

TEST(UiLayer, TheRectsOfWhatTakesClicksNowAreListedInWindowPixels) {
  Screen s;
  EXPECT_THAT(s.ui.clickableRects(),
              ElementsAre(Pair("Go", std::array<int, 4>{100, 100, 200, 60}),
                          Pair("Over", std::array<int, 4>{250, 100, 200, 60}),
                          Pair("Covered", std::array<int, 4>{620, 450, 100, 40}),
                          Pair("OnPanel", std::array<int, 4>{650, 350, 200, 60}),
                          Pair("Field", std::array<int, 4>{100, 400, 400, 60})));
  s.world.object("Away").setActive(true);
  s.world.object("Go").setActive(false);
  s.imgui.draw(s.ui);
  EXPECT_THAT(s.ui.clickableRects(),
              ElementsAre(Pair("Over", std::array<int, 4>{250, 100, 200, 60}),
                          Pair("Covered", std::array<int, 4>{620, 450, 100, 40}),
                          Pair("OnPanel", std::array<int, 4>{650, 350, 200, 60}),
                          Pair("Field", std::array<int, 4>{100, 400, 400, 60}),
                          Pair("Away", std::array<int, 4>{700, 100, 200, 60})));
}

// The vertices of the last frame's UI, in drawing order.
std::vector<ImVec2> drawnVertices() {
  std::vector<ImVec2> out;
  const ImDrawList& dl = *ImGui::GetBackgroundDrawList();
  for (const ImDrawVert& v : dl.VtxBuffer) out.push_back(v.pos);
  return out;
}

// A line break or a tab in a button's label, a text or a field is drawn as a space: the words
// stay on their one line inside the element, exactly where the same words with spaces are.
TEST(UiLayer, ControlCharactersAreDrawnAsSpacesOnTheElementsOwnLine) {
  const auto drawn = [](const std::string& words) {
    TestWorld world;
    world.load(R"({"objects": [
        {"name": "B", "components": [{"type": "UiButton", "fields": {"label": ")" +
               words +
               R"(", "rect": [100, 100, 300, 60]}}]},
        {"name": "F", "components": [{"type": "UiInputField", "fields": {"text": ")" +
               words + R"(", "rect": [100, 200, 400, 60]}}]}]})");
    ImGuiContext imgui;
    NoCardPictures pictures;
    UiLayer ui{world.runtime, pictures};
    imgui.draw(ui);
    return drawnVertices();
  };
  const std::vector<ImVec2> plain = drawn("Comprar o carro");
  ASSERT_FALSE(plain.empty());
  for (const char* hostile :
       {R"(Comprar\no carro)", R"(Comprar\to carro)", R"(Comprar\ro\u0001carro)"}) {
    SCOPED_TRACE(hostile);
    const std::vector<ImVec2> vertices = drawn(hostile);
    ASSERT_EQ(vertices.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
      EXPECT_EQ(vertices[i].x, plain[i].x) << i;
      EXPECT_EQ(vertices[i].y, plain[i].y) << i;
    }
  }
}

// An image's label is written in its middle, inside it, and goes with the image: a disabled
// image draws neither.
TEST(UiLayer, AnImagesLabelIsDrawnInItsMiddleAndHidesWithIt) {
  const auto drawn = [](const std::string& fields) {
    TestWorld world;
    world.load(R"({"objects": [{"name": "Notice", "components": [{"type": "UiImage", )" + fields +
               R"(}]}]})");
    ImGuiContext imgui;
    NoCardPictures pictures;
    UiLayer ui{world.runtime, pictures};
    imgui.draw(ui);
    return drawnVertices();
  };
  const std::string place = R"("rect": [400, 300, 300, 40], "color": [1, 0.8, 0, 1])";
  const std::vector<ImVec2> bare = drawn(R"("fields": {)" + place + "}");
  const std::vector<ImVec2> worded =
      drawn(R"("fields": {)" + place + R"(, "label": "Carro comprado!"})");
  ASSERT_FALSE(bare.empty());
  ASSERT_GT(worded.size(), bare.size()) << "the label is not drawn";
  ImVec2 low(1e9f, 1e9f);
  ImVec2 high(-1e9f, -1e9f);
  for (std::size_t i = bare.size(); i < worded.size(); ++i) {
    const ImVec2 v = worded[i];
    EXPECT_TRUE(v.x >= 400 && v.x <= 700 && v.y >= 300 && v.y <= 340)
        << "a glyph's corner at " << v.x << ", " << v.y << " lies off the image";
    low = ImVec2(std::min(low.x, v.x), std::min(low.y, v.y));
    high = ImVec2(std::max(high.x, v.x), std::max(high.y, v.y));
  }
  EXPECT_NEAR((low.x + high.x) / 2, 550, 3) << "the words are not in the image's middle";
  EXPECT_NEAR((low.y + high.y) / 2, 320, 4);
  EXPECT_TRUE(drawn(R"("enabled": false, "fields": {)" + place + R"(, "label": "Carro comprado!"})")
                  .empty());
}

// A megabyte in a label, a text and a field is drawn as its first kMaxUiTextBytes: drawing text
// reserves four vertices for each of its bytes, so the frame's vertex store shows the work.
TEST(UiLayer, AHugeTextCostsADrawNoMoreThanTheLongestATextMayBe) {
  const std::string huge(1u << 20, 'x');
  TestWorld world;
  world.load(R"({"objects": [
      {"name": "B", "components": [{"type": "UiButton", "fields": {"rect": [0, 0, 300, 60]}}]},
      {"name": "T", "components": [{"type": "UiText", "fields": {"rect": [0, 100, 600, 200]}}]},
      {"name": "F", "components": [{"type": "UiInputField", "fields": {"rect": [0, 400, 600, 60]}}]}
  ]})");
  world.component<UiButton>("B").label = huge;
  world.component<UiText>("T").text = huge;
  world.component<UiInputField>("F").text = huge;
  ImGuiContext imgui;
  NoCardPictures pictures;
  UiLayer ui{world.runtime, pictures};
  imgui.draw(ui);
  EXPECT_LT(ImGui::GetBackgroundDrawList()->VtxBuffer.Capacity, 3 * 4 * 4096);
}

// Typing into a full field stops at the most a UI text may hold, at a whole character.
TEST(UiLayer, AFieldTakesNoMoreTypingThanAUiTextMayHold) {
  Screen s;
  s.click(150, 430);
  s.ui.handleEvent(paste(std::string(kMaxUiTextBytes - 1, 'a').c_str()));
  s.ui.handleEvent(text("ção"));
  s.world.frames(1);
  const std::string& typed = s.world.component<UiInputField>("Field").text;
  EXPECT_EQ(typed.size(), kMaxUiTextBytes - 1) << "the \"ç\" is two bytes and does not fit";
  s.ui.handleEvent(key(Key::Backspace));
  s.ui.handleEvent(text("ç"));
  s.world.frames(1);
  EXPECT_EQ(typed.size(), kMaxUiTextBytes);
  EXPECT_EQ(typed.substr(typed.size() - 3), "a\xC3\xA7");
}

}  // namespace
}  // namespace rodovia::ui
