#pragma once
// One-line sound cues for the screens: each plays its effect once, never looping.

void TapSound();
void TapButtonSound();
void PopupOpenSound();
void PopupCloseSound();
void PutSound();
void ToolEntrySound();
// One of the four sparkle sounds, picked by the game's random seam.
void PlaySparkle();
