#include "app/ScreenProfile.h"

namespace {

// Frame sizes with a profile, long side first; they count in either orientation.
struct KnownFrame {
  float longSide, shortSide;
  ScreenProfile profile;
};
constexpr ScreenProfile kSmall{true, false};
constexpr ScreenProfile kWide{false, true};
constexpr KnownFrame kKnownFrames[] = {
    {480, 320, kSmall}, {960, 640, kSmall}, {568, 320, kWide},
    {1136, 640, kWide}, {1334, 750, kWide}, {2208, 1242, kWide},
};

}  // namespace

ScreenProfile screenProfileFor(qv::Size frame) {
  const bool landscape = frame.width > frame.height;
  const float longSide = landscape ? frame.width : frame.height;
  const float shortSide = landscape ? frame.height : frame.width;
  for (const KnownFrame& known : kKnownFrames)
    if (known.longSide == longSide && known.shortSide == shortSide) return known.profile;
  if (landscape) return {};
  // Any other portrait frame counts as a small phone unless it is tablet-sized.
  const bool tablet = frame.width == 1536 || frame.height == 2048 || frame.width > 1000 || frame.height > 1000;
  return tablet ? ScreenProfile{} : kSmall;
}
