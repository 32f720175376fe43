#pragma once
// A picture of a level as it stands: the node and all its children rendered into a canvas of their own.

#include "engine/Engine.h"

// Renders `level` into a width x height picture and saves it, upright and with alpha, under the
// writable directory as `file`. False (with a logged reason) when no picture was written.
bool saveSnapshot(qv::Node* level, int width, int height, const char* file);
