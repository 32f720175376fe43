/*
 * Turns a language code into its index in a fixed table and decides which index is in use. The
 * stored choice wins if its flag is set and its number lies in the table; otherwise the
 * application's language code decides, with English as the last resort.
 */
#include "app/Language.h"

#include "app/StoredKeys.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/services/KeyValueStore.h"

namespace {

// Index = language id.
constexpr const char* kLanguageCodes[kLanguageCount] = {
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en", "eo", "es", "et", "fa", "fi",
    "fr", "he", "hi", "hr", "hu", "id", "it", "ja", "ka", "kn", "ko", "lt", "lv", "mk", "mr", "nl", "no", "pa", "pl",
    "pt", "px", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "ta", "te", "th", "tr", "uk", "ur", "vi", "zh",
};

}  // namespace

// The match is exact and case-sensitive: "fr" gives 19, while "FR" gives English.
int languageIdForCode(const std::string& code) {
  for (int id = 0; id < kLanguageCount; ++id)
    if (code == kLanguageCodes[id]) return id;
  return kEnglishLanguageId;
}

int platformLanguageId() {
  const qv::Application* app = qv::Application::getInstance();
  return app ? languageIdForCode(app->getCurrentLanguageCode()) : kEnglishLanguageId;
}

int chosenLanguageId() {
  qv::KeyValueStore* store = qv::KeyValueStore::getInstance();
  if (!store->getBool(kIsLocalAppLanguage)) return platformLanguageId();
  // A damaged store may hold any number, or none: only a language of the table is a choice.
  const int id = store->getInt(kMyMultiLanguageID, -1);
  // The -1 read for a missing key fails this test, as does a stored 55, one past the last id.
  if (id >= 0 && id < kLanguageCount) return id;
  qv::log("%s %s is no language; using the device's", kMyMultiLanguageID,
          store->getString(kMyMultiLanguageID, "(missing)").c_str());
  return platformLanguageId();
}
