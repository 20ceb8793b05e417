#include "sdl/Window.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cfloat>
#include <csignal>

#include "sdl/SdlEvents.h"

namespace rodovia::sdl {
namespace {

std::string sdlProblem(const char* what) {
  return std::string(what) + ": " + SDL_GetError();
}

// A hang-up (the terminal the game was started from closed) is a request to end, as SIGTERM is:
// SDL's own handler of SIGTERM makes it the quit event, so the session ends cleanly (the store
// flushed, the recording closed). raise() may be called from a signal handler.
void hangUp(int) {
  std::raise(SIGTERM);
}

}  // namespace

Window::Video::Video() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw WindowError(sdlProblem("cannot start SDL's video"));
  struct sigaction ending {};
  ending.sa_handler = hangUp;
  sigemptyset(&ending.sa_mask);
  if (sigaction(SIGHUP, nullptr, &hangUpBefore) == 0 && hangUpBefore.sa_handler != SIG_IGN)
    hangUpTaken = sigaction(SIGHUP, &ending, nullptr) == 0;
}

Window::Video::~Video() {
  if (hangUpTaken) sigaction(SIGHUP, &hangUpBefore, nullptr);
  SDL_Quit();
}

Window::Window(const std::string& title, int width, int height) {
#ifdef __EMSCRIPTEN__
  // A page's canvas: OpenGL ES 3.0, which the browser gives as WebGL2.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) throw WindowError(sdlProblem("cannot open the window"));
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    const std::string problem = sdlProblem("cannot make an OpenGL 3.3 context");
    SDL_DestroyWindow(window_);
    throw WindowError(problem);
  }
#ifndef __EMSCRIPTEN__
  // The game paces its own frames; a display's vertical sync would only add a second clock. (A
  // page's frames are the browser's: there the play sets their pace.)
  SDL_GL_SetSwapInterval(0);
#endif

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini left in the working folder
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window_, context_);
  imgui_ = true;
}

Window::~Window() {
  if (imgui_) {
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::present() {
  SDL_GL_SwapWindow(window_);
}

void Window::pollEvents(std::vector<ui::InputEvent>& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    translateEvent(e, window_, out);
  }
}

void Window::newUiFrame() {
  ImGui_ImplSDL2_NewFrame();
  // The UI lays itself out and takes its input in drawable pixels. SDL's half of ImGui speaks in
  // window units, which on a high-density screen (a phone's, at 3 pixels a unit) are fewer: its
  // display and mouse are given in drawable pixels too, or everything would be drawn again that
  // many times larger, most of it off the screen.
  ImGuiIO& io = ImGui::GetIO();
  const float scaleX = io.DisplayFramebufferScale.x;
  const float scaleY = io.DisplayFramebufferScale.y;
  if (scaleX == 1.0f && scaleY == 1.0f) return;
  io.DisplaySize = ImVec2(io.DisplaySize.x * scaleX, io.DisplaySize.y * scaleY);
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  if (io.MousePos.x > -FLT_MAX && io.MousePos.y > -FLT_MAX)
    io.MousePos = ImVec2(io.MousePos.x * scaleX, io.MousePos.y * scaleY);
}

}  // namespace rodovia::sdl
