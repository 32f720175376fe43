#pragma once
// The police girl's default look, restored before each new pass through the levels.

// Hair 11, eye colour 10, eyebrow 9, eyelash 8, lips 9; no eye shadow, blush, earring, dress, purse,
// cap, glasses or shoes.
void resetCharacterLook();
