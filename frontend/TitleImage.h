#pragma once
// The game's title in the player's language, shared by the title screen and level select.

// The title image for a language id; "TITLE.png" for every id without its own title.
const char* titleImageFor(int languageId);
