#pragma once
// `quavelle play`: the game in a window, as a phone would run it. The loop advances the engine's fixed
// 1/60 s step once per 1/60 s of real time (catching up a few frames at most after a stall), draws the
// canvas, and turns window events into what the phone's Java side would deliver: the mouse is a finger
// (two with Ctrl), Esc and Backspace the Back key, minimising or losing focus the background, function
// keys the Java side's native callbacks. F10, F11 (or Alt-Enter) and F12 are the window's own: the
// frame-time overlay, fullscreen, a screenshot. With a recorder, every input is also written down as a
// runner script.

#include <SDL.h>

#include <array>
#include <optional>

#include "engine/render/SoftwareRenderer.h"
#include "hosts/desktop/MouseFingers.h"
#include "hosts/desktop/SessionRecorder.h"
#include "hosts/desktop/Window.h"
#include "hosts/headless/GameHooks.h"
#include "hosts/headless/Runner.h"

namespace quavelle {

struct PlayOptions {
  RunOptions run;                      // frame size = the window's size at start; data = the player's own directory
  bool dialogs = true;                 // the game's message boxes as desktop dialogs (they wait for a click)
  bool headlessDriverAllowed = false;  // tests: SDL's offscreen driver counts as a display
  std::string record;                  // a runner script to write the session's input to, or ""
};

class DesktopPlayer {
 public:
  static constexpr int kMaxCatchUpFrames = 4;
  // The exit status of `quavelle play` where there is no display to play on (sysexits' "unavailable").
  static constexpr int kNoDisplayStatus = 69;

  explicit DesktopPlayer(GameHooks hooks);
  DesktopPlayer(const DesktopPlayer&) = delete;
  DesktopPlayer& operator=(const DesktopPlayer&) = delete;
  ~DesktopPlayer();

  // Opens the window and the sound device and launches the game; the exit status when it cannot (the
  // reason printed): kNoDisplayStatus where there is no display, 1 where the window fails.
  std::optional<int> open(const PlayOptions& options);
  // Plays until the game ends or the window is closed; returns the exit status.
  int run();
  // Writes the recorded session (run() does at its end); false when it cannot be written.
  bool finishRecording() { return !recorder_ || recorder_->finish(); }
  // F12: the canvas as a PNG in the data folder ("screenshot-N.png", the first N free); its path, or "".
  std::string saveScreenshot();

  // One turn of the loop, in pieces, so tests can drive it with simulated time.
  void pumpEvents();
  void handleEvent(const SDL_Event& event);
  // Steps the frames `seconds` of real time have made due, then draws the canvas if any ran.
  void advance(double seconds);
  void present();
  // Renders the frame now, noting what it changed for the next present().
  void render();

  bool finished() const { return exitStatus_.has_value(); }
  int exitStatus() const { return exitStatus_.value_or(0); }
  bool inBackground() const { return minimized_ || !focused_; }
  Window& window() { return window_; }
  const Window& window() const { return window_; }
  const qv::Texture& canvas() const { return *canvas_.target(); }

 private:
  void finish(int status);
  void handleWindowEvent(const SDL_WindowEvent& event);
  void handleKey(const SDL_KeyboardEvent& event);
  void queue(const std::optional<TouchSet>& touches);
  void updateBackground(bool wasInBackground);
  // Window points (mouse coordinates) to the view pixels of the frame the game was given; nullopt in the
  // bars around the picture unless `clamp`.
  std::optional<qv::Vec2> toView(int x, int y, bool clamp) const;
  void noteFrameTime(double seconds);

  // SDL itself, ended after the window and everything else that uses it.
  struct SdlVideo {
    bool started = false;
    ~SdlVideo();
  };

  SdlVideo sdl_;
  GameHooks hooks_;
  Window window_;
  qv::SoftwareRenderer canvas_{1024, 768};  // the design canvas
  Window::Area changed_{0, 0, 0, 0};        // what the renders since the last present changed
  uint64_t renderedVersion_ = 0;            // the canvas's version after the last of them
  bool launched_ = false;
  MouseFingers fingers_;
  qv::Size frame_;
  double pending_ = 0;  // real time not yet turned into frames
  std::optional<SessionRecorder> recorder_;
  std::array<float, 120> frameMillis_{};  // the latest frame times, for the overlay, oldest first
  bool minimized_ = false, focused_ = true;
  std::optional<int> exitStatus_;
};

}  // namespace quavelle
