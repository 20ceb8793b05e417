#pragma once
// The player's window, the surface the frame loop plays on: SDL's video, a resizable window with
// an OpenGL 3.3 core context (the renderer keeps to the OpenGL ES 3.0 part of it), Dear ImGui's
// context with its SDL half set up on it, and SDL's events translated into the front end's own.
// Everything is undone in reverse order when the window goes. SDL turns SIGINT and SIGTERM into
// a quit event, which the loop reads like the close button, and SIGHUP too.

#include <signal.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/Surface.h"

struct SDL_Window;

namespace rodovia::sdl {

// The window or its context could not be made; the text says why (SDL's own words).
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Window final : public frontend::Surface {
 public:
  Window(const std::string& title, int width, int height);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  int drawableWidth() const override;
  int drawableHeight() const override;
  void pollEvents(std::vector<ui::InputEvent>& out) override;
  void newUiFrame() override;
  void present() override;

 private:
  // SDL's video, and SIGHUP taken as SIGTERM while it runs (unless the game was started with
  // hang-ups ignored, as nohup does).
  struct Video {
    Video();
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    struct sigaction hangUpBefore {};
    bool hangUpTaken = false;
  };
  Video video_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool imgui_ = false;
};

}  // namespace rodovia::sdl
