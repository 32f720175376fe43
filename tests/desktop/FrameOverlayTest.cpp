// F10's overlay: the frame time and the rate in figures, worked out from the latest second of frames,
// drawn above the bars.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/base/ReleasePool.h"
#include "hosts/desktop/FrameOverlay.h"
#include "hosts/desktop/Window.h"
#include "tests/desktop/SdlEvents.h"

using namespace quavelle;

namespace {

std::vector<float> frames(std::vector<std::pair<int, float>> runs) {
  std::vector<float> times;
  for (const auto& [count, ms] : runs) times.insert(times.end(), size_t(count), ms);
  return times;
}

TEST(FrameOverlayTest, FiguresAreTheMeanOfTheLatestSecondAndItsRate) {
  struct Case {
    const char* what;
    std::vector<float> times;
    const char* figures;
  };
  const Case cases[] = {
      {"nothing measured yet", frames({{120, 0.f}}), "--.- ms -- fps"},
      {"steady at 60 Hz", frames({{120, 1000.f / 60}}), "16.7 ms 60 fps"},
      {"an older slow second is gone", frames({{60, 1000.f / 30}, {60, 1000.f / 60}}), "16.7 ms 60 fps"},
      {"a stall in the latest second", frames({{60, 0.f}, {59, 1000.f / 60}, {1, 100.f}}), "18.1 ms 55 fps"},
      {"the first frames of a 120 Hz screen", frames({{110, 0.f}, {10, 1000.f / 120}}), "8.3 ms 120 fps"},
  };
  for (const Case& c : cases) EXPECT_EQ(frameFigures(c.times), c.figures) << c.what;
}

// Bright pixels in the band above the bars, where the figures go; the bars and the budget's label lie
// below it.
int brightAboveTheBars(const qv::image::Pixels& shown) {
  int bright = 0;
  const int bottom = shown.height - 8, top = bottom - 80 - 4 - 10;
  for (int y = top; y < top + 10; ++y)
    for (int x = 8; x < 8 + 240; ++x) {
      const uint8_t* p = &shown.rgba[(size_t(y) * size_t(shown.width) + size_t(x)) * 4];
      bright += p[0] > 200 && p[1] > 200 && p[2] > 200;
    }
  return bright;
}

TEST(FrameOverlayTest, TheOverlayDrawsItsFiguresAboveTheBars) {
  qvtest::useOffscreenSdl();
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    Window window;
    std::string error;
    ASSERT_EQ(window.open("overlay", 1024, 768, true, error), Window::Opened::Yes) << error;
    // A black canvas: only the overlay is bright.
    const qv::RefPtr<qv::Texture> canvas = qv::Texture::create(1024, 768, std::vector<uint8_t>(1024 * 768 * 4, 0));
    const std::vector<float> steady = frames({{120, 1000.f / 60}}), slow = frames({{120, 1000.f / 20}});
    EXPECT_EQ(brightAboveTheBars(window.readPixels(*canvas, steady)), 0) << "the overlay is off";
    window.toggleOverlay();
    const qv::image::Pixels atSixty = window.readPixels(*canvas, steady), atTwenty = window.readPixels(*canvas, slow);
    EXPECT_GT(brightAboveTheBars(atSixty), 0);
    EXPECT_GT(brightAboveTheBars(atTwenty), 0);
    EXPECT_NE(atSixty.rgba, atTwenty.rgba) << "the figures follow the frame times";
  }
  qv::ReleasePool::instance().drain();
  SDL_Quit();
}

}  // namespace
