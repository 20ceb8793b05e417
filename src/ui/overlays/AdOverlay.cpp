#include "ui/overlays/AdOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Runtime.h"
#include "ui/UiShownText.h"
#include "ui/overlays/AdLayout.h"

namespace rodovia::ui {
namespace {

using Colour = std::array<float, 4>;

ImU32 packed(const Colour& c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c[0], c[1], c[2], c[3]));
}

// Dark letters on a light card, white ones on a dark card.
Colour inkOn(const Colour& card) {
  const float luminance = 0.2126f * card[0] + 0.7152f * card[1] + 0.0722f * card[2];
  return luminance > 0.55f ? Colour{0.08f, 0.08f, 0.1f, 1.0f} : Colour{1.0f, 1.0f, 1.0f, 1.0f};
}

Colour shaded(const Colour& c, float by) {
  return {c[0] * by, c[1] * by, c[2] * by, 1.0f};
}

// The UI's own fonts, the largest in the atlas, made large enough to stay sharp when scaled
// down: its text font comes first, its bold captions after it.
ImFont* cardFont(bool bold) {
  ImFont* best = ImGui::GetFont();
  for (ImFont* font : ImGui::GetIO().Fonts->Fonts)
    if (font->FontSize > best->FontSize || (bold && font->FontSize == best->FontSize)) best = font;
  return best;
}

// One line centred on `centre`, made smaller where it would be wider than `maxWidth`; its
// control characters drawn as spaces, so a line break in the ad's words cannot carry them off
// the card.
void centredLine(ImDrawList& dl, const std::string& words, float size, ImVec2 centre,
                 float maxWidth, const Colour& colour, bool bold = false) {
  const std::string text = shownLine(words);
  if (text.empty() || size <= 0.0f) return;
  ImFont* font = cardFont(bold);
  ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
  if (extent.x > maxWidth && extent.x > 0.0f) {
    size *= maxWidth / extent.x;
    extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.c_str());
  }
  dl.AddText(font, size,
             ImVec2(std::round(centre.x - extent.x / 2.0f), std::round(centre.y - extent.y / 2.0f)),
             packed(colour), text.c_str());
}

void drawButton(ImDrawList& dl, const ScreenRect& r, const std::string& label, float scale) {
  const float round = 8.0f * scale;
  dl.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.w, r.y + r.h),
                   packed({0.97f, 0.97f, 0.97f, 1.0f}), round);
  dl.AddRect(ImVec2(r.x, r.y), ImVec2(r.x + r.w, r.y + r.h), packed({0.1f, 0.1f, 0.12f, 1.0f}),
             round, 0, std::max(1.0f, 2.0f * scale));
  centredLine(dl, label, 26.0f * scale, ImVec2(r.x + r.w / 2.0f, r.y + r.h / 2.0f),
              r.w - 16.0f * scale, {0.08f, 0.08f, 0.1f, 1.0f}, true);
}

}  // namespace

AdOverlay::AdOverlay(HouseAds& ads, bool playerActs) : ads_(ads), playerActs_(playerActs) {}

void AdOverlay::step(Runtime& runtime) {
  banners_ = ads_.bannersWithAds();
  const auto up = ads_.fullScreenAd();
  if (!up) {
    shown_.reset();
    pressing_ = false;
    return;
  }
  if (!shown_ || shown_->ad.showing != up->showing) {
    const AdScreens& screens = ads_.screens();
    const bool rewarded = up->format == AdFormat::Rewarded;
    const auto length = rewarded ? screens.videoLength : screens.closeAfter;
    shown_.emplace(Shown{
        *up, AdCountdown(rewarded ? AdCountdown::Kind::Rewarded : AdCountdown::Kind::Interstitial,
                         length)});
    pressing_ = false;
    return;
  }
  const bool ended = shown_->countdown.advance(AdCountdown::Seconds(runtime.frameTime()));
  // A script earns its rewards itself.
  if (ended && playerActs_) ads_.earnReward(up->showing);
}

void AdOverlay::press() {
  if (!shown_ || !playerActs_) return;
  if (shown_->countdown.press() == AdCountdown::Press::Nothing) return;
  // As a script's `ads ... close`: the network takes the ad off the screen and the game's
  // handlers hear of it before this returns.
  ScriptedAdEvent close;
  close.kind = ScriptedAdEvent::Kind::Close;
  ads_.deliver(shown_->ad.format, close);
  // Gone now, so the game takes the very next click; another ad still up is met at the next step.
  shown_.reset();
  pressing_ = false;
}

bool AdOverlay::onButton(float x, float y) const {
  return shown_ && playerActs_ && shown_->countdown.hasButton() &&
         adButtonRect(width_, height_).contains(x, y);
}

bool AdOverlay::onBanner(float x, float y) const {
  return std::any_of(banners_.begin(), banners_.end(), [&](const auto& b) {
    return bannerRect(b.size, b.position, width_, height_).contains(x, y);
  });
}

bool AdOverlay::pointer(bool down, float x, float y) {
  if (shown_) {
    bannerPress_ = false;
    if (down) {
      pressing_ = onButton(x, y);
    } else {
      // A press that slides off the button before it lifts is no click, as on a phone.
      const bool click = pressing_ && onButton(x, y);
      pressing_ = false;
      if (click) press();
    }
    return true;  // the game under the ad sees nothing of it
  }
  pressing_ = false;
  if (down) {
    bannerPress_ = onBanner(x, y);
    return bannerPress_;
  }
  return std::exchange(bannerPress_, false);
}

bool AdOverlay::handleEvent(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::PointerDown:
    case Kind::PointerUp:
      return pointer(event.kind == Kind::PointerDown, event.x, event.y);
    case Kind::PointerMove:
    case Kind::OtherButton:
    case Kind::KeyDown:
    case Kind::KeyUp:
    case Kind::Text:
    case Kind::Paste:
    case Kind::SelectAll:
      return coversGame();
    case Kind::FocusLost:
    case Kind::Quit:
      return false;
  }
  return false;
}

void AdOverlay::addClickableRects(Rects& out) const {
  if (!shown_ || !playerActs_ || !shown_->countdown.hasButton()) return;
  const char* name =
      shown_->countdown.phase() == AdCountdown::Phase::Playing ? "Ad/Skip" : "Ad/Close";
  out.emplace_back(name, wholePixels(adButtonRect(width_, height_), width_, height_));
}

void AdOverlay::draw(int width, int height) {
  width_ = width;
  height_ = height;
  drawBanners();
  if (shown_) drawFullScreen();
}

void AdOverlay::drawBanners() {
  // Over the game's UI, under ImGui's own windows (a dialog stays on top).
  ImDrawList& dl = *ImGui::GetBackgroundDrawList();
  const AdCard& card = ads_.screens().banner;
  const float scale = uiScale(width_, height_);
  for (const auto& banner : banners_) {
    const ScreenRect r = bannerRect(banner.size, banner.position, width_, height_);
    dl.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.w, r.y + r.h), packed(card.color));
    const Colour ink = inkOn(card.color);
    const float margin = 8.0f * scale;
    centredLine(dl, card.title, r.h * 0.4f, ImVec2(r.x + r.w / 2.0f, r.y + r.h * 0.34f),
                r.w - 2.0f * margin, ink, true);
    centredLine(dl, card.text, r.h * 0.28f, ImVec2(r.x + r.w / 2.0f, r.y + r.h * 0.74f),
                r.w - 2.0f * margin, ink);
  }
}

void AdOverlay::drawFullScreen() {
  // Over everything, dialogs included: the ad is the whole screen while it is up.
  ImDrawList& dl = *ImGui::GetForegroundDrawList();
  const AdCountdown& countdown = shown_->countdown;
  const bool rewarded = countdown.kind() == AdCountdown::Kind::Rewarded;
  const AdScreens& screens = ads_.screens();
  const AdCard& card = rewarded ? screens.rewarded : screens.interstitial;
  const float scale = uiScale(width_, height_);
  const auto w = static_cast<float>(width_);
  const auto h = static_cast<float>(height_);
  const Colour ink = inkOn(card.color);

  dl.AddRectFilled(ImVec2(0, 0), ImVec2(w, h), packed(card.color));
  centredLine(dl, "Anúncio", 22.0f * scale, ImVec2(80.0f * scale, 50.0f * scale), w, ink);
  centredLine(dl, card.title, 48.0f * scale, ImVec2(w / 2.0f, h * 0.4f), w - 96.0f * scale, ink,
              true);
  centredLine(dl, card.text, 28.0f * scale, ImVec2(w / 2.0f, h * 0.4f + 60.0f * scale),
              w - 96.0f * scale, ink);

  if (rewarded) {
    const std::string status =
        countdown.earned() ? "Recompensa recebida!"
                           : "Recompensa em " + std::to_string(countdown.secondsShown()) + " s";
    centredLine(dl, status, 32.0f * scale, ImVec2(w / 2.0f, h * 0.72f), w, ink);
    const ScreenRect bar = adProgressRect(width_, height_);
    dl.AddRectFilled(ImVec2(bar.x, bar.y), ImVec2(bar.x + bar.w, bar.y + bar.h),
                     packed(shaded(card.color, 0.6f)));
    dl.AddRectFilled(
        ImVec2(bar.x, bar.y),
        ImVec2(bar.x + bar.w * static_cast<float>(countdown.progress()), bar.y + bar.h),
        packed(ink));
  }

  const ScreenRect button = adButtonRect(width_, height_);
  if (!playerActs_) return;  // a script closes it; there is nothing to press
  if (countdown.hasButton()) {
    drawButton(dl, button, countdown.phase() == AdCountdown::Phase::Playing ? "Pular" : "Fechar",
               scale);
  } else if (countdown.phase() == AdCountdown::Phase::Waiting) {
    centredLine(dl, "Fechar em " + std::to_string(countdown.secondsShown()) + " s", 24.0f * scale,
                ImVec2(button.x + button.w / 2.0f, button.y + button.h / 2.0f), button.w, ink);
  }
}

}  // namespace rodovia::ui
