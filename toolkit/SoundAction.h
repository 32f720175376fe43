#pragma once
// A sound as a step of an action sequence: it plays when the action starts and is cut off when the
// action stops, whether its time is up or the node's actions are stopped earlier.

#include <string>

#include "engine/Engine.h"

class SoundAction : public qv::IntervalAction {
 public:
  static SoundAction* create(std::string file, float duration);

  void startWithTarget(qv::Node* target) override;
  void stop() override;
  SoundAction* reverse() const override;
  virtual const std::string& getFileName() const { return fileName_; }
  // The effect started by the last start, 0 before the first.
  virtual unsigned getID() const { return soundId_; }
  virtual bool init(std::string file, float duration);
  SoundAction* clone() const override;

 private:
  std::string fileName_;
  unsigned soundId_ = 0;
};
