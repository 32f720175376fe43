/*
 * Turns font names and scripts into opened faces through one registry for the whole process. Both
 * look-ups end in a cache keyed by path, so equal paths share one face, which lives until the
 * registry is destroyed. Failed opens are cached as null, so a bad file is tried and logged once.
 * The look-ups don't take the lock themselves: callers hold lock() around them as well as around
 * use of the face.
 */
#include "engine/media/FontFaces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "engine/base/AssetManifest.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace qv::text {

bool Face::has(char32_t cp) const { return FT_Get_Char_Index(ft, FT_ULong(cp)) != 0; }

// At 72 dpi a point is a pixel, so 1280 means 20 pixels per em. Both libraries get the same size,
// or shaped advances would not match the drawn glyphs.
void Face::setSize(long size26) const {
  FT_Set_Char_Size(ft, 0, FT_F26Dot6(size26), 72, 72);
  hb_font_set_scale(hb, int(size26), int(size26));
}

namespace faces {
namespace {

constexpr const char* kFallbackFont = "DejaVuSans.ttf";
constexpr const char* kSystemFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class Registry {
 public:
  static Registry& instance() {
    static Registry registry;
    return registry;
  }

  const Face* named(const std::string& name) {
    auto known = byName_.find(name);
    if (known != byName_.end()) return known->second;
    return byName_[name] = resolve(name);
  }

  const std::vector<const Face*>& fallbacksFor(uint32_t script) {
    auto known = byScript_.find(script);
    if (known != byScript_.end()) return known->second;
    std::vector<const Face*> chain;
    // Comparing pointers is enough to drop duplicates, since open() gives one face per path. Null
    // faces are skipped, so the chain holds only usable ones.
    const auto add = [&chain](const Face* face) {
      if (face && std::find(chain.begin(), chain.end(), face) == chain.end()) chain.push_back(face);
    };
    const std::vector<manifest::FallbackFont>& fonts = manifest::fallbackFonts();
    for (const manifest::FallbackFont& font : fonts)
      for (const std::string& tag : font.scripts)
        if (hb_script_from_string(tag.c_str(), int(tag.size())) == hb_script_t(script)) add(packFont(font.file));
    add(bundled());
    for (const manifest::FallbackFont& font : fonts) add(packFont(font.file));
    // The returned reference survives later insertions, because a std::map doesn't move its
    // elements.
    return byScript_[script] = std::move(chain);
  }

  // Faces go before the library, which would otherwise free the FreeType faces first and leave
  // FT_Done_Face with dangling pointers.
  ~Registry() {
    for (auto& [path, face] : byFile_)
      if (face) {
        hb_font_destroy(face->hb);
        FT_Done_Face(face->ft);
      }
    if (library_) FT_Done_FreeType(library_);
  }

 private:
  Registry() {
    if (FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      logWarning("FONT", "cannot start FreeType; labels draw nothing");
    }
  }

  const Face* open(const std::string& path) {
    auto it = byFile_.find(path);
    if (it != byFile_.end()) return it->second.get();
    std::unique_ptr<Face> face = std::make_unique<Face>();
    face->file = path;
    hb_blob_t* blob = library_ ? hb_blob_create_from_file_or_fail(path.c_str()) : nullptr;
    // Without a library the blob is null, so FT_New_Face is not reached.
    if (!blob || FT_New_Face(library_, path.c_str(), 0, &face->ft) != 0) {
      logWarning("FONT", "cannot read font %s", path.c_str());
      hb_blob_destroy(blob);
      face = nullptr;
    } else {
      hb_face_t* hbFace = hb_face_create(blob, 0);
      face->hb = hb_font_create(hbFace);
      // The font holds its own reference to the face, and the face to the blob, so dropping these
      // leaves face->hb as the owner.
      hb_face_destroy(hbFace);
      hb_blob_destroy(blob);
    }
    return (byFile_[path] = std::move(face)).get();
  }

  const Face* packFont(const std::string& file) {
    auto path = files::resolveAsset(file);
    if (!path) {
      if (missingPackFonts_.insert(file).second)
        logWarning("FONT", "fallback font %s is not in the pack", file.c_str());
      return nullptr;
    }
    return open(*path);
  }

  const Face* bundled() {
    const std::string path = files::resolveAsset(kFallbackFont).value_or(kSystemFallback);
    return files::exists(path) ? open(path) : nullptr;
  }

  const Face* resolve(const std::string& name) {
    // The exact name is tried first. A candidate that is found but can't be opened falls through
    // to the next, then to the bundled font.
    for (const std::string& candidate : {name, name + ".ttf"})
      if (auto path = files::resolveAsset(candidate))
        if (const Face* face = open(*path)) return face;
    const Face* face = bundled();
    if (!face) {
      logWarning("FONT", "font not found: %s, and no fallback font", name.c_str());
      return nullptr;
    }
    if (name != kFallbackFont) logTagged("FONT", "font not found: %s, using %s", name.c_str(), kFallbackFont);
    return face;
  }

  FT_Library library_ = nullptr;
  std::map<std::string, std::unique_ptr<Face>> byFile_;
  std::map<std::string, const Face*> byName_;
  std::map<uint32_t, std::vector<const Face*>> byScript_;
  std::set<std::string> missingPackFonts_;
};

}  // namespace

std::mutex& lock() {
  static std::mutex mutex;
  return mutex;
}

const Face* named(const std::string& name) { return Registry::instance().named(name); }

const std::vector<const Face*>& fallbacksFor(uint32_t script) { return Registry::instance().fallbacksFor(script); }

}  // namespace faces
}  // namespace qv::text
