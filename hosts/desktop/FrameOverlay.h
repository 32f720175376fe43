#pragma once
// F10's overlay: the latest frame times as bars, the 1/60 s budget as a marked line ("16.7 ms"), and
// above them the frame time and the rate in figures, in a small pixel font of our own.

#include <SDL.h>

#include <span>
#include <string>

namespace quavelle {

// The figures the overlay shows for these frame times (oldest first, 0 where none was measured yet):
// the mean of the latest second's frames and the rate it makes, such as "16.7 ms 60 fps".
std::string frameFigures(std::span<const float> frameMillis);

// Draws the overlay at the bottom left of `picture` (in the renderer's pixels).
void drawFrameOverlay(SDL_Renderer* renderer, const SDL_Rect& picture, std::span<const float> frameMillis);

}  // namespace quavelle
