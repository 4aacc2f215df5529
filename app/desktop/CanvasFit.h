#pragma once

#include <algorithm>
#include <cmath>

namespace orv::desktop {

// The phone's canvas in logical pixels; the window shows it scaled, letterboxed.
inline constexpr float kCanvasWidth = 450.0f;
inline constexpr float kCanvasHeight = 900.0f;
// The smallest text the client draws (captions), in logical pixels, and the least it may be
// on the screen.
inline constexpr float kSmallestText = 13.0f;
inline constexpr float kLeastTextPixels = 11.0f;
// The least canvas scale: whole hundredths, rounded up so that captions stay readable.
inline constexpr float kLeastScale = 0.85f;
static_assert(kSmallestText * kLeastScale >= kLeastTextPixels);
// The narrowest canvas the screens are laid out for, in logical pixels (a small phone's):
// zooming in further than that in a narrow window would squeeze the status strip's columns.
inline constexpr float kNarrowestCanvas = 360.0f;

// Canvas scale (drawable pixels per logical pixel) for a drawable of this many pixels and the
// player's zoom: the whole canvas fitted into it, times the zoom. A zoom above 1 makes the
// canvas taller than the window (its panel scrolls) and wider where the window has the room,
// down to kNarrowestCanvas where it has not. Where the fit would make text too small (a
// short, wide window fitted to its height), the scale stops at the least one and the canvas
// takes the window's height. Whole hundredths, so a window dragged by a pixel does not
// rebuild the fonts each frame.
inline float CanvasScale(float pixelsWide, float pixelsHigh, float zoom = 1.0f) {
  const float fit = std::min(pixelsWide / kCanvasWidth, pixelsHigh / kCanvasHeight);
  const float zoomed = zoom <= 1.0f
                           ? fit * zoom
                           : std::max(fit, std::min(fit * zoom, pixelsWide / kNarrowestCanvas));
  const float s = std::round(zoomed * 100.0f) / 100.0f;
  return std::isfinite(s) ? std::max(kLeastScale, s) : 1.0f;
}

// The canvas at that scale in a display of this size, in pixels: the phone's shape while it
// fits, cut to the display where it does not (the panel then scrolls).
struct CanvasBox {
  float width;
  float height;
};
inline CanvasBox CanvasIn(float displayWide, float displayHigh, float scale) {
  return {std::floor(std::min(kCanvasWidth * scale, displayWide)),
          std::floor(std::min(kCanvasHeight * scale, displayHigh))};
}

}  // namespace orv::desktop
