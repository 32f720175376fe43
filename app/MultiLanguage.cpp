/*
 * Looks a text up by key and language id, and falls back step by step: the current language, then
 * English, then the key itself. Whichever text is found is copied into an autoreleased holder, and
 * the caller gets a pointer into that copy.
 */
#include "app/MultiLanguage.h"

#include "app/Globals.h"
#include "app/Language.h"
#include "engine/Engine.h"

namespace {

// Holds a looked-up text until the release pool drains at the end of the frame.
class FrameText : public qv::Ref {
 public:
  static const char* keep(std::string text) {
    auto* holder = new FrameText(std::move(text));
    holder->autorelease();
    return holder->text_.c_str();
  }

 private:
  explicit FrameText(std::string text) : text_(std::move(text)) {}
  std::string text_;
};

// A negative id is stopped before the cast, which would turn it into a huge index; an entry that
// is not a string counts as missing.
const qv::PlistValue* entry(const qv::PlistValue& texts, int id) {
  const qv::PlistValue* text = id >= 0 ? texts.at(size_t(id)) : nullptr;
  return text && text->isString() ? text : nullptr;
}

}  // namespace

const char* UloMultiLanguageString(std::string key) {
  LanguageID = chosenLanguageId();
  if (!qv::files::resolveAsset(kStringTableFile)) {
    qv::logTagged("STRINGS", "%s is missing; showing \"%s\" as it is", kStringTableFile, key.c_str());
    return FrameText::keep(key);
  }
  // A broken table has already been reported by the loader.
  const std::optional<qv::PlistValue> table = qv::loadDictionary(kStringTableFile);
  const qv::PlistValue* texts = table ? table->find(key) : nullptr;
  if (table && !texts) qv::logTagged("STRINGS", "no key \"%s\" in %s", key.c_str(), kStringTableFile);
  if (!texts) return FrameText::keep(key);
  if (const qv::PlistValue* text = entry(*texts, LanguageID)) return FrameText::keep(text->asString());
  const qv::PlistValue* english = entry(*texts, kEnglishLanguageId);
  qv::logTagged("STRINGS", "\"%s\" has no text for language %d; showing %s", key.c_str(), LanguageID,
                english ? "English" : "the key");
  // The copy is needed because the English entry belongs to the local table, which ends with this
  // call. If the current language is English itself, this second lookup fails too and the key is
  // shown.
  return FrameText::keep(english ? english->asString() : key);
}
