#pragma once
// An image swap as a step of an action sequence: when the action's time is up the target sprite shows
// `file`. The swap itself runs on the sprite as a separate action (a wait, then a one-frame animation),
// so it still happens if only the enclosing sequence is stopped.

#include <string>

#include "engine/Engine.h"

class ImageChangeAction : public qv::IntervalAction {
 public:
  static ImageChangeAction* create(std::string file, float duration);
  static ImageChangeAction* create(std::string file);

  void startWithTarget(qv::Node* target) override;
  void stop() override;
  void update(float t) override;
  virtual const std::string& getFileName() const { return fileName_; }
  virtual bool init(std::string file, float duration);
  virtual bool init(std::string file) { return init(std::move(file), 0); }
  ImageChangeAction* clone() const override;

 private:
  std::string fileName_;
  qv::RefPtr<qv::IntervalAction> swap_;  // the separate action, until this one's first update
  uint64_t startFrame_ = 0;
};
