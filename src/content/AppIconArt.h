// The app icon's picture (assets/desktop/com.brixora.Brixora.svg) drawn with the game's own
// renderer: the installed icons are made from it, and the window shows it.
#pragma once
#include "engine/PixelCanvas.h"

namespace AppIconArt {
// Fills the whole canvas (square) with the icon over a clear background.
void Draw(PixelCanvas& canvas);
}  // namespace AppIconArt
