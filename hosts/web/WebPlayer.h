#pragma once
// The game in a web page, as a phone would run it: the page's animation frames advance the engine's fixed
// 1/60 s step once per 1/60 s of real time (catching up a few frames at most after a stall) and show the
// canvas; the page's pointer, key, history and visibility events arrive through the functions below as
// the phone's Java side would deliver them. The page (page/page.js) gives the frame size, the browser's
// language and the analytics address, and keeps the writable directory in the browser's storage.

namespace quavelle {

class WebPlayer {
 public:
  static constexpr int kMaxCatchUpFrames = 4;
  // The writable directory: the store and the shared picture, kept across visits by the page.
  static constexpr const char* kDataDir = "/data/";
  // A runner script the page was asked to play (`?script=NAME`), a frame a tick.
  static constexpr const char* kScriptFile = "/script.qvs";

  // Launches the game and hands the loop to the page's animation frames.
  static void start();
};

}  // namespace quavelle

// What the page calls. Positions are fractions of the picture (0..1, origin top left).
extern "C" {
void quavelle_touch(int phase, int finger, double x, double y);
void quavelle_back();
void quavelle_visibility(int hidden);
void quavelle_java(const char* name, const char* argument);
// The state as the runner's dump writes it (JSON); valid until the next call.
const char* quavelle_dump();
}
