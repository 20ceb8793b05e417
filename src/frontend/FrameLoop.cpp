#include "frontend/FrameLoop.h"

#include <time.h>

#include <functional>
#include <ostream>
#include <thread>
#include <vector>

#include "engine/Runtime.h"
#include "frontend/ControlInput.h"
#include "frontend/FramePacing.h"
#include "frontend/FrameStats.h"
#include "frontend/FrameTask.h"
#include "frontend/RecordingFile.h"
#include "frontend/SceneScan.h"
#include "frontend/SessionRecorder.h"
#include "frontend/Surface.h"
#include "frontend/UiRectsText.h"
#include "frontend/ViewChoice.h"
#include "frontend/Wayfinding.h"
#include "frontend/WholeFile.h"
#include "render/DrawList.h"
#include "render/Picture.h"
#include "render/WorldRenderer.h"
#include "ui/InputEvent.h"
#include "ui/Overlay.h"
#include "ui/UiLayer.h"
#include "ui/UiRenderer.h"

namespace rodovia::frontend {
namespace {

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

bool isEscape(const ui::InputEvent& e) {
  return e.kind == ui::InputEvent::Kind::KeyDown && e.key == ui::Key::Escape;
}

render::RenderQuality qualityNow(const Runtime& runtime) {
  const auto levels = runtime.qualityLevels();
  const int index = runtime.qualityLevel();
  if (index < 0 || static_cast<std::size_t>(index) >= levels.size()) return {};
  const QualityLevel& level = levels[static_cast<std::size_t>(index)];
  return {level.shadowResolution, level.antiAliasing, static_cast<float>(level.textureQuality),
          level.softShadows, level.drawDistance};
}

}  // namespace

struct FrameLoop::State {
  State(Runtime& r, Surface& s, std::unique_ptr<render::WorldRenderer> world,
        std::unique_ptr<ui::UiRenderer> uiDrawing, FrameLoopOptions o)
      : runtime(r),
        surface(s),
        options(std::move(o)),
        renderer(std::move(world)),
        uiRenderer(std::move(uiDrawing)),
        scan(r.registry()),
        ui(r, uiRenderer->pictures()),
        wayfinding(r.registry()) {}

  void present();
  void drawFrame();
  void readEvents();
  void end();
  bool leavesAField(const ui::InputEvent& escape);
  void keepUiRects();
  bool coveredByAnOverlay() const;

  Runtime& runtime;
  Surface& surface;
  FrameLoopOptions options;
  // First made, last gone: what the overlays and the UI draw with.
  std::unique_ptr<render::WorldRenderer> renderer;
  std::unique_ptr<ui::UiRenderer> uiRenderer;
  SceneScan scan;
  SceneContents contents;
  ui::UiLayer ui;
  Wayfinding wayfinding;  // the places' signs and the small map, under the game's UI
  // Where the UI and the overlays were last drawn, which the signs and the map keep clear of.
  std::vector<ui::ScreenRect> uiAreas;
  std::vector<ui::ScreenRect> overlayAreas;
  ControlInput input;
  FrameStats stats;
  std::vector<std::unique_ptr<ui::Overlay>> overlays;
  std::vector<std::unique_ptr<FrameTask>> tasks;
  std::vector<std::function<void(Runtime&)>> steps;  // of both, in the order added
  SessionRecorder* recorder = nullptr;               // one of the tasks, with --record
  SteadyFrameTime steadyFrameTime;                   // the frame times it records
  std::vector<ui::InputEvent> events;                // this frame's, read from the surface

  bool closed = false;
  Clock::time_point frameStart = Clock::now();  // when this frame's game part began
  Clock::time_point due = frameStart;           // when this frame was due
  double cpuAtFrameStart = threadCpuMs();
  std::string rectsWritten;
  std::string rectsProblem;
};

void FrameLoop::State::drawFrame() {
  const int width = surface.drawableWidth();
  const int height = surface.drawableHeight();
  scan.scan(runtime.scene(), contents, runtime.simulation());
  const View view = chooseView(contents, runtime.cameraRig());
  renderer->draw(contents.draws, view, chooseSun(contents, scan), qualityNow(runtime), width,
                 height);

  uiRenderer->newFrame();
  surface.newUiFrame();
  ui::beginUiFrame();
  if (!options.hideUi) {
    // The map keeps below what the overlays drew over its corner, and steps aside for a menu
    // opened there, as the UI was last laid out.
    overlayAreas.clear();
    for (const auto& overlay : overlays) overlay->addDrawnRects(overlayAreas);
    auto map = ui::miniMapPlace(width, height, overlayAreas);
    if (map && ui.clickableOver(*map)) map.reset();
    wayfinding.update(runtime.scene(), contents, view, runtime.simulation(), map, width, height);
    ui.drawnAreas(uiAreas);
    wayfinding.draw(uiRenderer->underLayer(), uiAreas, ui.fonts(), width, height);
    ui.draw(width, height);
  }
  for (const auto& overlay : overlays) overlay->draw(width, height);
  uiRenderer->draw();
}

void FrameLoop::State::keepUiRects() {
  if (options.uiRects.empty()) return;
  ui::Overlay::Rects rects = ui.clickableRects();
  for (const auto& overlay : overlays) overlay->addClickableRects(rects);
  std::string text = uiRectsText(rects);
  if (text == rectsWritten) return;
  rectsProblem = writeWholeFile(options.uiRects, text);
  if (rectsProblem.empty()) rectsWritten = std::move(text);
}

void FrameLoop::State::readEvents() {
  events.clear();
  surface.pollEvents(events);
  for (const ui::InputEvent& e : events) {
    if (e.kind == ui::InputEvent::Kind::Quit) {
      end();
      continue;
    }
    if (isEscape(e)) {
      // Held down, the key repeats: only its press leaves a field or closes the window, so that
      // leaving a field a little slowly does not end the game too.
      if (!e.repeat && !leavesAField(e)) end();
      continue;
    }
    bool used = false;
    for (auto overlay = overlays.rbegin(); overlay != overlays.rend() && !used; ++overlay)
      used = (*overlay)->handleEvent(e);
    if (used || options.scripted) continue;  // the script is the player
    if (coveredByAnOverlay()) continue;
    if (!ui.handleEvent(e)) input.handleEvent(e, surface.drawableWidth(), surface.drawableHeight());
  }
}

void FrameLoop::State::end() {
  closed = true;
  runtime.requestStop();
}

// Escape in a field leaves it: an overlay's own (the file picker's path), else the game's focused
// one; under a cover, or while a script plays, there is no field of the game's to leave.
bool FrameLoop::State::leavesAField(const ui::InputEvent& escape) {
  for (auto overlay = overlays.rbegin(); overlay != overlays.rend(); ++overlay)
    if ((*overlay)->leaveField()) return true;
  return !options.scripted && !coveredByAnOverlay() && ui.handleEvent(escape);
}

bool FrameLoop::State::coveredByAnOverlay() const {
  for (const auto& overlay : overlays)
    if (overlay->coversGame()) return true;
  return false;
}

void FrameLoop::State::present() {
  for (const auto& step : steps) step(runtime);
  const double gameCpu = threadCpuMs() - cpuAtFrameStart;
  drawFrame();
  keepUiRects();
  surface.present();
  const Clock::time_point drawn = Clock::now();

  const Clock::time_point previousStart = frameStart;
  if (options.paced) {
    due = nextFrameDue(due, drawn, framePeriod(runtime.targetFrameRate()));
    std::this_thread::sleep_until(due);
  }
  frameStart = Clock::now();
  stats.addFrame(millisecondsBetween(previousStart, drawn),
                 millisecondsBetween(previousStart, frameStart), gameCpu, renderer->drawCalls(),
                 uiRenderer->drawCalls());

  // The pedals answer while a car is driven, the pad while walking: as the frame just drew it.
  input.setDriving(contents.drivenCar.isSet());
  readEvents();
  if (!options.scripted) {
    float dt = cappedFrameTime(frameStart - previousStart);
    if (recorder != nullptr) dt = steadyFrameTime.next(dt, runtime.targetFrameRate());
    runtime.setFrameTime(dt);
    // Keys held when a cover came up do not drive on under it.
    if (coveredByAnOverlay()) input.release();
    // Only the walking camera turns; a drag over a menu or while driving turns nothing.
    const glm::vec2 look = input.takeLook();
    if (look != glm::vec2(0.0f) && runtime.cameraRig().mode() == CameraRig::Mode::Walking) {
      runtime.cameraRig().orbit(look.x, look.y);
      if (recorder != nullptr) recorder->look(look.x, look.y);
    }
    input.apply(runtime, dt);
  }
  cpuAtFrameStart = threadCpuMs();
}

FrameLoop::FrameLoop(Runtime& runtime, Surface& surface,
                     std::unique_ptr<render::WorldRenderer> world,
                     std::unique_ptr<ui::UiRenderer> ui, FrameLoopOptions options)
    : state_(std::make_unique<State>(runtime, surface, std::move(world), std::move(ui),
                                     std::move(options))) {
  runtime.setPresenter([state = state_.get()] { state->present(); });
  if (state_->options.record != nullptr) {
    auto recorder = std::make_unique<SessionRecorder>(std::move(state_->options.record),
                                                      state_->options.recordArguments);
    state_->recorder = recorder.get();
    state_->ui.watch(recorder->uiWatch());
    add(std::move(recorder));
  }
}

SessionRecorder* FrameLoop::recorder() {
  return state_->recorder;
}

void FrameLoop::add(std::unique_ptr<ui::Overlay> overlay) {
  state_->steps.push_back([o = overlay.get()](Runtime& runtime) { o->step(runtime); });
  state_->overlays.push_back(std::move(overlay));
}

void FrameLoop::add(std::unique_ptr<FrameTask> task) {
  state_->steps.push_back([t = task.get()](Runtime& runtime) { t->step(runtime); });
  state_->tasks.push_back(std::move(task));
}

const FrameStats& FrameLoop::stats() const {
  return state_->stats;
}

ui::UiPictures& FrameLoop::uiPictures() {
  return state_->uiRenderer->pictures();
}

FrameLoop::~FrameLoop() {
  state_->runtime.setPresenter({});
}

bool FrameLoop::playing() const {
  return !state_->closed && !state_->runtime.stopRequested();
}

void FrameLoop::restartClock() {
  state_->frameStart = state_->due = Clock::now();
}

bool FrameLoop::finish(std::ostream& out, std::ostream& err) {
  State& s = *state_;
  bool ok = true;
  if (!s.options.screenshot.empty()) {
    s.drawFrame();
    const render::Picture picture =
        s.renderer->readPixels(s.surface.drawableWidth(), s.surface.drawableHeight());
    if (const std::string problem = writePng(picture, s.options.screenshot); !problem.empty()) {
      err << "rodovia play: " << problem << "\n";
      ok = false;
    }
  }
  s.keepUiRects();
  if (!s.rectsProblem.empty()) {
    err << "rodovia play: " << s.rectsProblem << "\n";
    ok = false;
  }
  if (s.recorder != nullptr) {
    const std::string problem = s.recorder->finish(s.runtime);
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
    s.stats.print(out, s.surface.drawableWidth(), s.surface.drawableHeight(), name);
  }
  return ok;
}

}  // namespace rodovia::frontend
