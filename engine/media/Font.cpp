/*
 * Lays out text with FreeType and gives either its size or a white picture with glyph coverage in
 * the alpha channel. Both results come from the same layout step, so a measured size matches the
 * rendered picture. Faces are opened once and shared, and a face keeps the size last set on it.
 * Rendering relies on that: it loads glyphs again from the face just as the layout left it. The
 * font cache and the faces have no lock, so calls must not overlap.
 */
#include "engine/media/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace qv::text {
namespace {

constexpr const char* kFallbackFont = "DejaVuSans.ttf";
constexpr const char* kSystemFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The FreeType library and every face opened so far, by file; faces that failed to open are kept as null
// so they are reported once.
class Fonts {
 public:
  static Fonts& instance() {
    static Fonts fonts;
    return fonts;
  }

  // The face for a font name, falling back as the header says; null when no font can be opened.
  FT_Face face(const std::string& name) {
    // The answer is kept per name even when it is null, so a missing font is searched for and
    // logged only once.
    auto known = byName_.find(name);
    if (known != byName_.end()) return known->second.face;
    Resolved r = resolve(name);
    byName_[name] = r;
    return r.face;
  }

  std::string file(const std::string& name) {
    // Called for its side effect: it makes sure the entry read next exists.
    face(name);
    return byName_[name].file;
  }

  ~Fonts() {
    // Faces go before the library, because closing the library frees its remaining faces and their
    // pointers would then dangle.
    for (auto& [path, face] : byFile_)
      if (face) FT_Done_Face(face);
    if (library_) FT_Done_FreeType(library_);
  }

 private:
  struct Resolved {
    FT_Face face = nullptr;
    std::string file;
  };

  Fonts() {
    if (FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      logTagged("FONT", "cannot start FreeType; labels draw nothing");
    }
  }

  FT_Face open(const std::string& path) {
    // Keyed by path, so two names that lead to one file share a face, and with it the current
    // size.
    auto it = byFile_.find(path);
    if (it != byFile_.end()) return it->second;
    FT_Face face = nullptr;
    if (library_ && FT_New_Face(library_, path.c_str(), 0, &face) != 0) {
      logTagged("FONT", "cannot read font %s", path.c_str());
      face = nullptr;
    }
    byFile_[path] = face;
    return face;
  }

  Resolved resolve(const std::string& name) {
    // "Foo" tries "Foo", then "Foo.ttf". A file that is found but cannot be opened does not end
    // the search.
    for (const std::string& candidate : {name, name + ".ttf"})
      if (auto path = files::resolveAsset(candidate))
        if (FT_Face f = open(*path)) return {f, *path};
    std::string fallback = files::resolveAsset(kFallbackFont).value_or(kSystemFallback);
    // The system path has not been checked yet; testing it here keeps open() from logging a second
    // line for a file that is absent.
    FT_Face f = files::exists(fallback) ? open(fallback) : nullptr;
    if (!f) {
      logTagged("FONT", "font not found: %s, and no fallback font", name.c_str());
      return {};
    }
    if (name != kFallbackFont) logTagged("FONT", "font not found: %s, using %s", name.c_str(), kFallbackFont);
    return {f, fallback};
  }

  FT_Library library_ = nullptr;
  std::unordered_map<std::string, FT_Face> byFile_;
  std::unordered_map<std::string, Resolved> byName_;
};

// UTF-8 to code points; a malformed byte stands for itself (Latin-1), so nothing is dropped.
std::vector<char32_t> decode(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow. E2 82 AC has two: the mask 0x0F leaves 2, and
    // shifting in 0x02 and 0x2C gives 0x20AC.
    const size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 0 ? c : c & (0x7Fu >> (extra + 1));
    // A sequence cut off by the end of the text counts as malformed, which also keeps the loop
    // below inside the string.
    bool ok = i + extra < s.size();
    for (size_t k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      ok = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3Fu);
    }
    out.push_back(ok ? cp : c);
    // After a malformed lead byte only that byte is passed, so the bytes behind it are decoded
    // afresh.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

struct Glyph {
  FT_UInt index;
  long penX;  // 26.6 position of the glyph's origin on its line
};

struct Line {
  std::vector<Glyph> glyphs;
  long advance = 0;  // 26.6
};

// The text laid out in lines, with the face sized for it.
struct Layout {
  FT_Face face = nullptr;
  std::vector<Line> lines;
  int width = 0, lineHeight = 0, ascender = 0;
  int height() const { return lineHeight * int(lines.size()); }
};

Layout layOut(const std::string& text, const std::string& font, float fontSize) {
  Layout out;
  // Written as a negation so that NaN is refused too. The result then has no face, no lines and
  // zero size.
  if (text.empty() || !(fontSize > 0)) return out;
  out.face = Fonts::instance().face(font);
  if (!out.face) return out;
  FT_Face face = out.face;
  // At 72 dpi a point is a pixel, and the size is in 64ths: 12.5 becomes 800.
  FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(fontSize * 64)), 72, 72);
  // Rounds up to whole pixels: 909 (14.2 pixels) gives 15.
  out.lineHeight = int((face->size->metrics.height + 63) / 64);
  out.ascender = int((face->size->metrics.ascender + 63) / 64);
  const bool kerning = FT_HAS_KERNING(face);
  size_t start = 0;
  // With <= a text ending in '\n' gets a last, empty line: "a\n" is two lines high.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    Line line;
    FT_UInt previous = 0;
    for (char32_t cp : decode(std::string_view(text).substr(start, end - start))) {
      FT_UInt index = FT_Get_Char_Index(face, cp);
      // Index 0 is the missing glyph and also marks the start of a line; neither is kerned.
      if (kerning && previous && index) {
        FT_Vector k;
        if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &k) == 0) line.advance += k.x;
      }
      // The origin is stored after kerning but before the glyph's own advance, which moves only
      // what follows.
      line.glyphs.push_back({index, line.advance});
      if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) line.advance += face->glyph->advance.x;
      previous = index;
    }
    out.width = std::max(out.width, int((line.advance + 63) / 64));
    out.lines.push_back(std::move(line));
    start = end + 1;
  }
  return out;
}

}  // namespace

Size measure(const std::string& text, const std::string& font, float fontSize) {
  Layout layout = layOut(text, font, fontSize);
  return Size(float(layout.width), float(layout.height()));
}

image::Pixels render(const std::string& text, const std::string& font, float fontSize) {
  Layout layout = layOut(text, font, fontSize);
  image::Pixels out;
  out.width = layout.width;
  out.height = layout.height();
  out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 0);
  // Colour is white even where alpha stays 0, so only alpha varies across the picture.
  for (size_t i = 0; i < out.rgba.size(); i += 4) out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = 255;
  if (!layout.face) return out;
  FT_Face face = layout.face;
  for (size_t l = 0; l < layout.lines.size(); ++l) {
    const Line& line = layout.lines[l];
    // In a picture 100 pixels wide (6400), a line of 4000 starts at 1200, or 18.75 pixels.
    const long left = (long(out.width) * 64 - line.advance) / 2;  // centred, 26.6
    const int baseline = int(l) * layout.lineHeight + layout.ascender;
    for (const Glyph& g : line.glyphs) {
      if (FT_Load_Glyph(face, g.index, FT_LOAD_RENDER) != 0) continue;
      const FT_Bitmap& bm = face->glyph->bitmap;
      if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
      // bitmap_left runs right from the origin, but bitmap_top runs up from the baseline while
      // rows run down, hence the subtraction.
      const int x0 = int((left + g.penX) / 64) + face->glyph->bitmap_left;
      const int y0 = baseline - face->glyph->bitmap_top;
      for (int y = 0; y < int(bm.rows); ++y) {
        const int py = y0 + y;
        // Glyphs may reach beyond their advance or the line height; what falls outside the picture
        // is cut off.
        if (py < 0 || py >= out.height) continue;
        const unsigned char* src = bm.buffer + y * bm.pitch;
        for (int x = 0; x < int(bm.width); ++x) {
          const int px = x0 + x;
          if (px < 0 || px >= out.width) continue;
          uint8_t& a = out.rgba[(size_t(py) * size_t(out.width) + size_t(px)) * 4 + 3];
          // Neighbouring glyph boxes can overlap, so the larger coverage wins and an empty corner
          // cannot erase a drawn stroke.
          a = std::max(a, src[x]);
        }
      }
    }
  }
  return out;
}

std::string fontFile(const std::string& font) { return Fonts::instance().file(font); }

}  // namespace qv::text
