#pragma once
// What the window tests share: a folder tree of their own (scenes beside the game's assets, a
// data folder, a cache folder), `rodovia play` run in it with no screen (SDL's offscreen video
// driver), and the screenshots it writes read back as pixels, with the arithmetic to find where
// a box of the world lands in them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "support/ChildProcess.h"

namespace rodovia::test {

// A folder of the test's own, removed with it: scenes/ (with assets/ beside it: the game's, or
// an empty one for the test's own pictures), data/ and cache/.
class PlayFolder {
 public:
  enum class Assets { Game, Own };
  explicit PlayFolder(Assets assets = Assets::Game);
  ~PlayFolder();
  PlayFolder(const PlayFolder&) = delete;
  PlayFolder& operator=(const PlayFolder&) = delete;

  std::filesystem::path scenes() const { return root_ / "scenes"; }
  std::filesystem::path data() const { return root_ / "data"; }
  std::filesystem::path cache() const { return root_ / "cache"; }
  // Writes a file under the folder and returns its path.
  std::filesystem::path write(const std::string& name, std::string_view text) const;
  std::filesystem::path path(const std::string& name) const { return root_ / name; }

 private:
  std::filesystem::path root_;
};

struct PlayResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Whose data folder a run keeps its preference store in: the test's (--data-dir), or the one the
// player picks by itself (the user's).
enum class DataFolder { Test, Players };

// `rodovia play ARGS...` in the project's folder with no screen, its data and cache folders the
// test's, and its scenes too unless ARGS give --scenes; waits for it to end.
PlayResult play(const PlayFolder& folder, std::vector<std::string> args,
                DataFolder data = DataFolder::Test);
// The same, started: for tests that signal it.
std::unique_ptr<ChildProcess> startPlay(const PlayFolder& folder, std::vector<std::string> args,
                                        DataFolder data = DataFolder::Test);

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top

  struct Rgb {
    int r, g, b;
  };
  Rgb at(int x, int y) const;
  // The mean luminance (0..255) of the pixels within `radius` of (x, y).
  double luminanceAround(int x, int y, int radius) const;
};
// Reads a PNG (libpng's simplified reader); nullopt, with a test failure, when it cannot.
std::optional<Screenshot> readScreenshot(const std::filesystem::path& file);

// Pixels of a screen rectangle, corners included: [x0, x1] x [y0, y1].
struct ScreenBox {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  int area() const { return x1 < x0 || y1 < y0 ? 0 : (x1 - x0 + 1) * (y1 - y0 + 1); }
  // The middle part: `keep` of the width and the height, around the centre.
  ScreenBox inner(double keep) const;
};

// A camera as the test places it: at `eye`, looking at `target`, +Y up, with the game's lens
// (60 degrees, 0.1 to 1000 m) on a screen of `width` x `height`. Built with glm's own lookAt
// and perspective, not the player's code, so the two are checked against each other.
struct TestCamera {
  glm::vec3 eye;
  glm::vec3 target;
  int width;
  int height;
  glm::mat4 worldToClip() const;
  // The rotation a scene file gives an object to look this way: [pitch, yaw, 0] in degrees
  // (R = Ry(yaw) * Rx(pitch), pitch down positive).
  glm::vec3 eulerDegrees() const;
  // A scene object named "Eye" with a Camera, placed and turned to look this way, as JSON.
  std::string sceneObject() const;
  // Window pixel of a world point (y from the top); nullopt behind the camera.
  std::optional<glm::vec2> pixel(glm::vec3 world) const;
  // The screen rectangle around the eight corners of a box, clipped to the screen.
  ScreenBox boxOnScreen(glm::vec3 centre, glm::vec3 size) const;
};

// Whether two pixels differ by more than a clear step in some channel: what a player sees
// change, not the noise of a rounding.
bool clearlyDiffer(Screenshot::Rgb p, Screenshot::Rgb q);
// How many pixels of `box` (as far as it lies in both pictures) clearly differ from `a` to `b`.
int differingPixels(const Screenshot& a, const Screenshot& b, const ScreenBox& box);

// How many pixels of `box` are clearly of a colour: the channel well above the other two.
int redPixels(const Screenshot& shot, const ScreenBox& box);
int bluePixels(const Screenshot& shot, const ScreenBox& box);

}  // namespace rodovia::test
