#pragma once
// The analytics screen view every main screen reports when it is built.

#include "engine/Engine.h"

// Adds an analytics sender to `screen` and sends one hit for `screenName`.
void sendScreenHit(qv::Node* screen, const char* screenName);
