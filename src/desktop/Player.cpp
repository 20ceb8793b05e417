/*
 * Runs the window's side of each runtime frame. The constructor installs State::present as the
 * presenter, so play only has to call Runtime::frame, and drawing, pacing and reading events
 * happen inside that call. What present reads at its end, the events and the frame time, is set on
 * the runtime for the frame that follows. A request to close is kept in `closed` and passed to the
 * runtime, and play tests both before it starts another frame. finish works on the state the last
 * frame left, so it comes after play.
 */
#include "desktop/Player.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <time.h>

#include <ostream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "desktop/FramePacing.h"
#include "desktop/FrameStats.h"
#include "desktop/Input.h"
#include "desktop/PlayerPart.h"
#include "desktop/SceneRenderer.h"
#include "desktop/SceneScan.h"
#include "desktop/SceneView.h"
#include "desktop/Screenshot.h"
#include "desktop/SessionRecorder.h"
#include "desktop/UiCompositor.h"
#include "desktop/UiLayer.h"
#include "desktop/WholeFile.h"
#include "desktop/Window.h"
#include "engine/Runtime.h"

namespace rodovia::desktop {
namespace {

// Processor time of the calling thread, which stands still while the thread sleeps. Only the
// difference of two readings on the same thread means anything.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

bool endsThePlay(const SDL_Event& e) {
  return e.type == SDL_QUIT ||
         (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) ||
         (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE);
}

// A level index outside the list, as when there are no levels at all, gives a default
// RenderQuality.
RenderQuality qualityNow(const Runtime& runtime) {
  const auto levels = runtime.qualityLevels();
  const int index = runtime.qualityLevel();
  if (index < 0 || static_cast<std::size_t>(index) >= levels.size()) return {};
  const QualityLevel& level = levels[static_cast<std::size_t>(index)];
  return {level.shadowResolution, level.antiAliasing, static_cast<float>(level.textureQuality),
          level.softShadows};
}

}  // namespace

struct Player::State {
  State(Runtime& r, PlayerOptions o)
      : runtime(r),
        options(std::move(o)),
        window("Rodovia", options.width, options.height),
        scan(r.registry()),
        ui(r) {}

  void present();
  void drawFrame();
  void readEvents();
  void keepUiRects();
  bool coveredByAPart() const;

  Runtime& runtime;
  PlayerOptions options;
  Window window;  // first made, last gone: everything below draws with its context
  SceneRenderer renderer;
  SceneScan scan;
  SceneContents contents;
  UiLayer ui;
  UiCompositor compositor;
  Input input;
  FrameStats stats;
  std::vector<std::unique_ptr<PlayerPart>> parts;  // after the window: ended before it
  SessionRecorder* recorder = nullptr;             // one of the parts, with --record
  SteadyFrameTime steadyFrameTime;                 // the frame times it records

  bool closed = false;
  Clock::time_point frameStart = Clock::now();  // when this frame's game part began
  Clock::time_point due = frameStart;           // when this frame was due
  double cpuAtFrameStart = threadCpuMs();
  int uiCalls = 0;
  std::string rectsWritten;
  std::string rectsProblem;
};

// The world goes first, then the UI and the parts are gathered in one Dear ImGui frame and
// composited over it. It does not swap, so finish can read back what was drawn.
void Player::State::drawFrame() {
  const int width = window.drawableWidth();
  const int height = window.drawableHeight();
  scan.scan(runtime.scene(), contents);
  renderer.draw(contents.draws, chooseView(contents, scan), chooseSun(contents, scan),
                qualityNow(runtime), width, height);

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (!options.hideUi) ui.draw(width, height);
  for (const auto& part : parts) part->draw(width, height);
  ImGui::Render();
  ImDrawData* drawn = ImGui::GetDrawData();
  compositor.draw(*drawn, ui.pictureUploads());
  uiCalls = compositor.drawCalls();
}

void Player::State::keepUiRects() {
  if (options.uiRects.empty()) return;
  // One element a line: {"Path": [x, y, w, h], ...}.
  std::string text = "{";
  PlayerPart::Rects rects = ui.clickableRects();
  for (const auto& part : parts) part->addClickableRects(rects);
  for (const auto& [path, r] : rects) {
    text += text.size() > 1 ? ",\n  " : "\n  ";
    text += nlohmann::json(path).dump() + ": [" + std::to_string(r[0]) + ", " +
            std::to_string(r[1]) + ", " + std::to_string(r[2]) + ", " + std::to_string(r[3]) + "]";
  }
  // With no elements the text is still just the opening brace, and the file becomes an empty
  // object on one line.
  text += text.size() > 1 ? "\n}\n" : "}\n";
  // The file is written only when the text changed. rectsWritten moves on only after a successful
  // write, so a failed one is tried again next frame, and a later success clears the problem.
  if (text == rectsWritten) return;
  rectsProblem = writeWholeFile(options.uiRects, text);
  if (rectsProblem.empty()) rectsWritten = std::move(text);
}

void Player::State::readEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (endsThePlay(e)) {
      closed = true;
      runtime.requestStop();
      continue;
    }
    bool used = false;
    for (auto part = parts.rbegin(); part != parts.rend() && !used; ++part)
      used = (*part)->handleEvent(e);
    // Parts still get the window's events while a script plays; only the UI and the controls are
    // left out.
    if (used || options.scripted) continue;  // the script is the player
    if (coveredByAPart()) continue;
    if (!ui.handleEvent(e)) input.handleEvent(e);
  }
}

bool Player::State::coveredByAPart() const {
  for (const auto& part : parts)
    if (part->coversGame()) return true;
  return false;
}

void Player::State::present() {
  for (const auto& part : parts) part->step(runtime);
  // Taken before drawing, and counted from the end of the previous present: it covers the
  // runtime's own work and the parts' steps, not the drawing, the wait or the events.
  const double gameCpu = threadCpuMs() - cpuAtFrameStart;
  drawFrame();
  keepUiRects();
  window.swap();
  const Clock::time_point drawn = Clock::now();

  const Clock::time_point previousStart = frameStart;
  if (options.paced) {
    due = nextFrameDue(due, drawn, framePeriod(runtime.targetFrameRate()));
    std::this_thread::sleep_until(due);
  }
  frameStart = Clock::now();
  // The first time is the work alone, the second includes the wait: a frame begun at 0 ms, drawn
  // by 9 and woken at 16 counts as 9 and 16.
  stats.addFrame(millisecondsBetween(previousStart, drawn),
                 millisecondsBetween(previousStart, frameStart), gameCpu, renderer.drawCalls(),
                 uiCalls);

  // Read after the wait, not before it, so that the next frame acts on input that is not older by
  // the length of the sleep.
  readEvents();
  if (!options.scripted) {
    float dt = cappedFrameTime(frameStart - previousStart);
    if (recorder != nullptr) dt = steadyFrameTime.next(dt, runtime.targetFrameRate());
    runtime.setFrameTime(dt);
    // Keys held when a cover came up do not drive on under it.
    if (coveredByAPart()) input.release();
    // Comes after the events and the release above, so the controls reflect the keys as they stand
    // now.
    input.apply(runtime, dt);
  }
  cpuAtFrameStart = threadCpuMs();
}

Player::Player(Runtime& runtime, PlayerOptions options)
    : state_(std::make_unique<State>(runtime, std::move(options))) {
  // The lambda holds a bare pointer: State sits on the heap and does not move, and the destructor
  // withdraws the presenter before State goes.
  runtime.setPresenter([state = state_.get()] { state->present(); });
  if (!state_->options.record.empty()) {
    auto recorder = std::make_unique<SessionRecorder>();
    // The plain pointer is taken before the parts list becomes the owner. Being added here, the
    // recorder is the first part, so it is offered events after all the others.
    state_->recorder = recorder.get();
    state_->ui.watch(recorder->uiWatch());
    add(std::move(recorder));
  }
}

SessionRecorder* Player::recorder() {
  return state_->recorder;
}

void Player::add(std::unique_ptr<PlayerPart> part) {
  state_->parts.push_back(std::move(part));
}

const FrameStats& Player::stats() const {
  return state_->stats;
}

Player::~Player() {
  state_->runtime.setPresenter({});
}

void Player::play(std::optional<std::int64_t> frames) {
  State& s = *state_;
  // Restarts the clock, so that the time between opening the window and playing is not counted
  // into the first frame.
  s.frameStart = s.due = Clock::now();
  for (std::int64_t n = 0; !s.closed && !s.runtime.stopRequested() && (!frames || n < *frames); ++n)
    s.runtime.frame();
}

bool Player::finish(std::ostream& out, std::ostream& err) {
  State& s = *state_;
  bool ok = true;
  if (!s.options.screenshot.empty()) {
    // After a swap the back buffer's contents are undefined, so the world is drawn again and read
    // before any further swap.
    s.drawFrame();
    const Picture picture = readFramebuffer(s.window.drawableWidth(), s.window.drawableHeight());
    if (const std::string problem = writePng(picture, s.options.screenshot); !problem.empty()) {
      err << "rodovia play: " << problem << "\n";
      ok = false;
    }
  }
  // A last try for the rectangles: if the latest write failed this repeats it, and only a problem
  // that remains is reported.
  s.keepUiRects();
  if (!s.rectsProblem.empty()) {
    err << "rodovia play: " << s.rectsProblem << "\n";
    ok = false;
  }
  if (s.recorder != nullptr) {
    const std::string problem = writeWholeFile(s.options.record, s.recorder->script(s.runtime));
    if (!problem.empty()) {
      err << "rodovia play: " << problem << "\n";
      ok = false;
    }
  }
  if (s.options.stats) {
    const auto levels = s.runtime.qualityLevels();
    const int level = s.runtime.qualityLevel();
    const char* name = level >= 0 && static_cast<std::size_t>(level) < levels.size()
                           ? levels[static_cast<std::size_t>(level)].name.c_str()
                           : "?";
    s.stats.print(out, s.window.drawableWidth(), s.window.drawableHeight(), name);
  }
  return ok;
}

}  // namespace rodovia::desktop
