#pragma once
// A picture of a level as it stands, the one a Share hands to the Java side: the level and all its
// children rendered into a canvas of their own and saved under the writable directory.

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/Engine.h"

// The file every Share writes and names to the share sheet.
inline constexpr const char* kSharedPicture = "Image_Save.png";

// Renders `level` into a width x height picture and saves it, upright and with alpha, under the
// writable directory as `file`. False (with a logged reason) when no picture was written.
bool saveSnapshot(qv::Node* level, int width, int height, const char* file);

// The shared picture: `level` drawn at x scale `scaleX` into the 1024x768 canvas and saved as
// kSharedPicture; the level's own x scale comes back afterwards. Logs "getsscalex===%f" with the
// level's x scale first. False (logged) when no picture was written.
bool saveSharedPicture(qv::Node* level, float scaleX);

// Hands a saved picture to the Java side's share sheet. An unsaved one opens no sheet, with a log line:
// a failed capture is never reported as shared.
void sharePicture(bool saved);

// Hides nodes for as long as it lives, then gives each its own visibility back.
class HiddenNodes {
 public:
  HiddenNodes() = default;
  HiddenNodes(std::initializer_list<qv::Node*> nodes) {
    for (qv::Node* node : nodes) hide(node);
  }
  ~HiddenNodes() {
    for (const auto& [node, wasVisible] : hidden_) node->setVisible(wasVisible);
  }
  HiddenNodes(const HiddenNodes&) = delete;
  HiddenNodes& operator=(const HiddenNodes&) = delete;

  void hide(qv::Node* node) {
    if (!node) return;
    hidden_.push_back({node, node->isVisible()});
    node->setVisible(false);
  }

 private:
  std::vector<std::pair<qv::RefPtr<qv::Node>, bool>> hidden_;
};
