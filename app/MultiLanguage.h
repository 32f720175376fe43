#pragma once
// The game's one text lookup, in the string table "MultiLanguage.plist": each key (an English text)
// holds an array with the text in every language id.

#include <string>

inline constexpr const char* kStringTableFile = "MultiLanguage.plist";

// The text of `key` in the current language; sets LanguageID to the language in use first. A missing
// table, key or entry gives the English entry, or the key itself, with one logged error. The text stays
// valid until the end of the current frame: use it at once.
const char* UloMultiLanguageString(std::string key);
