#pragma once
// Language ids: every language-dependent choice hangs on one integer, numbered by the table in
// Language.cpp (0 "ad" .. 54 "zh"). A device code that matches nothing is English.

#include <string>

inline constexpr int kLanguageCount = 55;
inline constexpr int kEnglishLanguageId = 13;

// The id of a lower-case two-letter code; kEnglishLanguageId when the code is not in the table.
int languageIdForCode(const std::string& code);

// The device's current language id, from the application object's language code.
int platformLanguageId();
// The id the game uses: the player's stored choice when there is one, the device's otherwise.
int chosenLanguageId();
