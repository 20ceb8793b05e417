#pragma once
// The player's window: SDL's video, a resizable window with an OpenGL 3.3 core context (the
// renderer keeps to the OpenGL ES 3.0 part of it), and Dear ImGui set up on both, for the UI.
// Everything is undone in reverse order when the window goes. SDL turns SIGINT and SIGTERM into
// a quit event, which the loop reads like the close button.

#include <stdexcept>
#include <string>

struct SDL_Window;

namespace rodovia::desktop {

// The window or its context could not be made; the text says why (SDL's own words).
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Window {
 public:
  Window(const std::string& title, int width, int height);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  // The size to draw at, in pixels (on a high-density screen, more than the window's size).
  int drawableWidth() const;
  int drawableHeight() const;
  void swap();

 private:
  struct Video {
    Video();
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
  };
  Video video_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool imgui_ = false;
};

}  // namespace rodovia::desktop
