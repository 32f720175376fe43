#pragma once
// What the four levels do alike, written once: a level's layer starts from its
// shell definition (the level number, its panel, its analytics screen, when the
// Back key comes on) and gets the same start, the same squeeze and the same
// Back key. Each level then builds its own scene in between.

#include <initializer_list>

#include "engine/Engine.h"

class SettingPanal;

struct LevelShell {
  const char* screenName;  // the analytics screen view sent once the level is built
  int whichLevel = 0;      // which_level set on building; 0 keeps the one level
                           // select or the panel set
  // The in-level panel: its node name, z-order, x shift in layout units, and
  // the global that also holds it while the level lives.
  const char* panelName = "settingPanel";
  int panelZ = 101;
  float panelShiftX = 0;
  SettingPanal** panelGlobal = nullptr;
  // The Back key comes on through this timer, this long after building.
  const char* backKeyTimer = "EnabledKeyBack";
  float backKeyDelay = 1.5f;
  bool purgeTextures = false;       // purge the texture cache before building
  bool hidePromotion = false;       // no home-screen popup, no more button
  bool multiTouch = false;          // the Java side passes every finger on
  bool backCancelsPending = false;  // Back stops the layer's actions and timers before it leaves
};

class LevelLayer : public qv::Layer {
 public:
  // Ignored while the panel's Share is animating, so a picture being taken is
  // never cut off; otherwise the level fades to level select.
  void onBackKey() override;
  SettingPanal* panel() const { return panel_; }

 protected:
  explicit LevelLayer(const LevelShell& shell) : shell_(shell) {}
  ~LevelLayer() override;

  // The start of every level's init(): the layer itself, which_level, Back key
  // and touches off, the texture purge, the promotion calls, multi-touch and
  // the panel. False when the layer cannot start.
  bool initShell();
  // The end of it: the layer drawn at 0.8 of its width about the centre, with
  // `widened` nodes (the background and what else must still cover the width)
  // at x scale POSX*1.3; the analytics screen view; the Back key on its timer.
  void finishShell(std::initializer_list<qv::Node*> widened);
  // Back key and touches off, sound effects stopped, and a 1.5 s round fade to
  // level select.
  void leaveToLevelSelect();

 private:
  const LevelShell& shell_;
  SettingPanal* panel_ = nullptr;
};
