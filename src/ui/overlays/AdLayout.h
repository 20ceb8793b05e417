#pragma once
// Where the ads go in the window, measured on the 1280 x 720 reference screen and scaled to the
// window as the game's UI is (UiLayout): a banner at the size the game asked for, at the top or
// the bottom edge, centred; a full-screen ad over the whole window, with its one button (skip,
// then close) in the top-right corner, and its card's lines in the middle.

#include "host/AdsSdk.h"
#include "ui/UiLayout.h"

namespace rodovia::ui {

// A banner of `size` reference pixels at `position`, in a window of this size.
ScreenRect bannerRect(AdSize size, AdPosition position, int widthPx, int heightPx);

// The full-screen ad's button: 160 x 56 reference pixels, 24 from the top and right edges.
ScreenRect adButtonRect(int widthPx, int heightPx);

// The bar that shows how much of a video has played: along the bottom, 48 from the edges.
ScreenRect adProgressRect(int widthPx, int heightPx);

}  // namespace rodovia::ui
