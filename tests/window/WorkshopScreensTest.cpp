// The workshop in the window, seen as a player who has walked in through its door sees it: each
// wheel style and each box looks unlike every other on the show car, and the shop's panels and
// steps lie beside the car, never over it, in a desktop's window and in a phone's.

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Screens.h"

namespace rodovia::test {
namespace {

// The tour's way in: the first car started from the menu, the character on the forecourt
// facing the door, then walking in, the view easing in behind; `steps` follow.
std::string walkIn(const std::vector<std::string>& steps) {
  std::string s =
      "load City\nframe\nclick MainMenu/Controls/ChooseCar1\nclick MainMenu/Controls/StartCar1\n"
      "frame\nmove Character -28.6 0 -14\nlook 180 0\nframe 30\nwalk 0 -1 1.25\n";
  for (const std::string& step : steps) s += step + "\n";
  return s + "frame 30\n";
}

std::vector<std::string> clicks(const std::string& button, int times) {
  return std::vector<std::string>(static_cast<std::size_t>(times), "click " + button);
}

struct View {
  Screenshot shot;
  nlohmann::json rects;  // the clickable elements' window rectangles
};

// Plays each script in the window at `size` and returns its last frame and rectangles. The runs
// go a few at a time, each one's output drained on a thread of its own.
std::vector<View> look(const PlayFolder& folder, const std::vector<std::string>& scripts,
                       const std::string& size) {
  constexpr std::size_t kAtOnce = 6;
  std::vector<View> views(scripts.size());
  for (std::size_t first = 0; first < scripts.size(); first += kAtOnce) {
    const std::size_t last = std::min(scripts.size(), first + kAtOnce);
    std::vector<std::unique_ptr<ChildProcess>> children;
    for (std::size_t k = first; k < last; ++k) {
      const std::string n = std::to_string(k);
      const auto script = folder.write("look" + n + ".scn", scripts[k]);
      children.push_back(
          startPlay(folder, {"--scenes", std::string(RODOVIA_SOURCE_DIR) + "/scenes", "--scene",
                             "City", "--script", script.string(), "--unpaced", "--size", size,
                             "--screenshot", folder.path("look" + n + ".png").string(),
                             "--ui-rects", folder.path("look" + n + ".json").string()}));
    }
    std::vector<PlayResult> results(children.size());
    std::vector<std::thread> drains;
    for (std::size_t c = 0; c < children.size(); ++c)
      drains.emplace_back([&, c] {
        results[c].out = children[c]->restOfOutput();
        results[c].err = children[c]->errors();
        results[c].status = children[c]->wait();
      });
    for (std::thread& t : drains) t.join();
    for (std::size_t k = first; k < last; ++k) {
      const std::string n = std::to_string(k);
      const PlayResult& run = results[k - first];
      EXPECT_EQ(run.status, 0) << "script " << k << ":\n" << run.out.substr(0, 4000) << run.err;
      if (auto shot = readScreenshot(folder.path("look" + n + ".png")))
        views[k].shot = std::move(*shot);
      std::ifstream rects(folder.path("look" + n + ".json"));
      views[k].rects = nlohmann::json::parse(rects, nullptr, false);
    }
  }
  return views;
}

// Where the show car is on the screen: around every pixel that changes when it is taken away.
ScreenBox carOnScreen(const Screenshot& with, const Screenshot& without) {
  ScreenBox box{with.width, with.height, -1, -1};
  for (int y = 0; y < std::min(with.height, without.height); ++y)
    for (int x = 0; x < std::min(with.width, without.width); ++x) {
      if (!clearlyDiffer(with.at(x, y), without.at(x, y))) continue;
      box.x0 = std::min(box.x0, x);
      box.y0 = std::min(box.y0, y);
      box.x1 = std::max(box.x1, x);
      box.y1 = std::max(box.y1, y);
    }
  return box;
}

const std::string kTakeTheCarAway = "move Workshop/ShowCar -30 -40 -25";

// Each choice against every other, within the car's box: none may look like another.
void expectEachUnlikeEveryOther(const std::vector<View>& views, const ScreenBox& car,
                                const char* what, int fewest) {
  for (std::size_t i = 0; i < views.size(); ++i)
    for (std::size_t j = i + 1; j < views.size(); ++j) {
      const int differing = differingPixels(views[i].shot, views[j].shot, car);
      EXPECT_GT(differing, fewest) << what << " " << i + 1 << " and " << j + 1 << ": " << differing
                                   << " pixels of the car differ";
    }
}

TEST(WorkshopScreens, EachWheelStyleAndEachBoxHasALookOfItsOwn) {
  PlayFolder folder;
  constexpr int kWheelStyles = 18, kBoxes = 5;
  std::vector<std::string> scripts{walkIn({kTakeTheCarAway})};
  for (int k = 0; k < kWheelStyles; ++k)
    scripts.push_back(walkIn(clicks("Workshop/ShopControls/NextWheels", k)));
  for (int k = 1; k < kBoxes; ++k)
    scripts.push_back(walkIn(clicks("Workshop/ShopControls/NextBox", k)));
  const std::vector<View> views = look(folder, scripts, "1280x720");
  const ScreenBox car = carOnScreen(views[1].shot, views[0].shot);
  ASSERT_GT(car.area(), 150 * 80) << "the car is in sight";

  const std::vector<View> wheels(views.begin() + 1, views.begin() + 1 + kWheelStyles);
  expectEachUnlikeEveryOther(wheels, car, "wheel styles", 180);
  std::vector<View> boxes{views[1]};
  boxes.insert(boxes.end(), views.begin() + 1 + kWheelStyles, views.end());
  expectEachUnlikeEveryOther(boxes, car, "boxes", 800);
}

TEST(WorkshopScreens, ThePanelsAndStepsLieBesideTheCar) {
  struct Case {
    const char* size;
  };
  for (const Case& c : {Case{"1280x720"}, Case{"844x390"}}) {
    SCOPED_TRACE(c.size);
    PlayFolder folder;
    const std::vector<View> views = look(folder, {walkIn({}), walkIn({kTakeTheCarAway})}, c.size);
    const ScreenBox car = carOnScreen(views[0].shot, views[1].shot);
    ASSERT_GT(car.area(), 1000) << "the car is in sight";
    ASSERT_TRUE(views[0].rects.is_object());
    int shopElements = 0;
    for (const auto& [path, rect] : views[0].rects.items()) {
      if (path.rfind("Workshop/", 0) != 0) continue;
      ++shopElements;
      const int x = rect[0], y = rect[1], w = rect[2], h = rect[3];
      const bool apart = x + w <= car.x0 || x > car.x1 || y + h <= car.y0 || y > car.y1;
      EXPECT_TRUE(apart) << path << " at [" << x << ", " << y << ", " << w << ", " << h
                         << "] lies over the car at [" << car.x0 << ", " << car.y0 << "] to ["
                         << car.x1 << ", " << car.y1 << "]";
    }
    // The five panels' eleven options, and the two steps forward (back is hidden at the start).
    EXPECT_EQ(shopElements, 5 * 11 + 2);
  }
}

}  // namespace
}  // namespace rodovia::test
