#pragma once
// A full-screen loading overlay: background, spinning wheel and the title of the current language.

#include "engine/Engine.h"

inline constexpr int kLoadingBackgroundTag = 7777;
inline constexpr int kLoadingWheelTag = 7778;
inline constexpr int kLoadingTitleTag = 7779;

void AddLoadingScreen(qv::Node* parent);
// Removes whichever of the overlay's three nodes are on `parent`.
void RemoveLoadingScreen(qv::Node* parent);
