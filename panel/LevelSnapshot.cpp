#include "panel/LevelSnapshot.h"

bool saveSnapshot(qv::Node* /*level*/, int /*width*/, int /*height*/, const char* file) {
  qv::log("Share: this build has no render targets yet; %s not written", file);
  return false;
}
