#pragma once
// The screen profile of a device frame size (pixels): small 3:2 phones and 16:9 phones are told apart
// so a few screens can adjust; everything else, tablets included, has no profile.

#include "engine/base/Types.h"

struct ScreenProfile {
  bool isIphone = false;
  bool isIphone5 = false;
};

ScreenProfile screenProfileFor(qv::Size frame);
