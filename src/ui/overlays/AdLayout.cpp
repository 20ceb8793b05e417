#include "ui/overlays/AdLayout.h"

namespace rodovia::ui {

ScreenRect bannerRect(AdSize size, AdPosition position, int widthPx, int heightPx) {
  const Anchor anchor = position == AdPosition::Top ? Anchor::Top : Anchor::Bottom;
  return placeRect(anchor,
                   {0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height)},
                   widthPx, heightPx);
}

ScreenRect adButtonRect(int widthPx, int heightPx) {
  return placeRect(Anchor::TopRight, {24.0f, 24.0f, 160.0f, 56.0f}, widthPx, heightPx);
}

ScreenRect adProgressRect(int widthPx, int heightPx) {
  return placeRect(Anchor::Bottom, {0.0f, 48.0f, kReferenceWidth - 96.0f, 12.0f}, widthPx,
                   heightPx);
}

}  // namespace rodovia::ui
