#include <gtest/gtest.h>

#include "desktop/CanvasFit.h"

namespace orv::desktop {
namespace {

TEST(CanvasFit, TheCanvasFitsTheWindowAndTheZoom) {
  struct Case {
    float w, h, zoom;
    float scale;
    float canvasW, canvasH;
  };
  const Case cases[] = {
      {450, 900, 1.0f, 1.0f, 450, 900},
      {900, 1800, 1.0f, 2.0f, 900, 1800},
      {1200, 1000, 1.0f, 1.11f, 499, 999},  // letterboxed left and right
      // Zoomed in: taller than the window (the panel scrolls); as wide as the window allows,
      // but never narrower than the narrowest layout.
      {1200, 1000, 1.5f, 1.67f, 751, 1000},
      {450, 900, 1.5f, 1.25f, 450, 900},
      {450, 900, 1.2f, 1.2f, 450, 900},
      {900, 900, 2.0f, 2.0f, 900, 900},
      {900, 1800, 0.5f, 1.0f, 450, 900},
      // Short and wide: fitting the height would make captions 6 px; the width holds the
      // canvas at the least scale and the window's height cuts it.
      {1600, 400, 1.0f, kLeastScale, 382, 400},
      {200, 200, 1.0f, kLeastScale, 200, 200},
      {450, 900, 0.5f, kLeastScale, 382, 765},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " at " << c.zoom);
    const float s = CanvasScale(c.w, c.h, c.zoom);
    EXPECT_FLOAT_EQ(s, c.scale);
    const CanvasBox box = CanvasIn(c.w, c.h, s);
    EXPECT_EQ(box.width, c.canvasW);
    EXPECT_EQ(box.height, c.canvasH);
  }
}

TEST(CanvasFit, TextIsNeverSmallerThanElevenPixelsWhateverTheShape) {
  for (float w = 200; w <= 4000; w += 95) {
    for (float h = 200; h <= 4000; h += 115) {
      for (float zoom : {0.5f, 0.7f, 1.0f, 1.3f, 2.0f}) {
        const float s = CanvasScale(w, h, zoom);
        ASSERT_GE(kSmallestText * s, kLeastTextPixels) << w << "x" << h << " at " << zoom;
        const CanvasBox box = CanvasIn(w, h, s);
        ASSERT_LE(box.width, w);
        ASSERT_LE(box.height, h);
        // Zooming in never lays the screens out narrower than the narrowest canvas.
        if (zoom > 1.0f && box.width / s < kNarrowestCanvas - 1.0f) {
          ASSERT_FLOAT_EQ(s, CanvasScale(w, h, 1.0f)) << w << "x" << h << " at " << zoom;
        }
      }
    }
  }
}

}  // namespace
}  // namespace orv::desktop
