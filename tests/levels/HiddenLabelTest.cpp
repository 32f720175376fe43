// The popup's "Great Job" in the scripts that need more than one glyph per letter drawn left to right:
// the label on screen is the string as the text stack itself lays it out and draws it.
#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/FileUtils.h"
#include "engine/director/Screenshot.h"
#include "levels/HiddenFixture.h"

namespace qvtest {
namespace {

// Pixel size for both libraries. Times 64 it gives the 26.6 units that HarfBuzz positions and
// FreeType outlines share here, so the two can be added without conversion.
constexpr float kSize = 50;
constexpr const char* kLabelFont = "BD Cartoon Shout.ttf";

struct Script {
  const char* language;
  const char* text;
  const char* font;  // the pack's font for the script
};

const Script kScripts[] = {
    {"ar", "عمل رائع", "NotoSansArabic-Bold.ttf"},      {"he", "עבודה מצוינת", "NotoSansHebrew-Bold.ttf"},
    {"hi", "बहुत बढ़िया", "NotoSansDevanagari-Bold.ttf"}, {"th", "เยี่ยมมาก", "NotoSansThai-Bold.ttf"},
    {"ja", "よくできました", "NotoSansCJKsc-Bold.otf"},
};

std::string packFile(const std::string& name) { return qv::files::resolveAsset(name).value_or(name); }

// Owns one HarfBuzz font. The destructor releases it, so an instance must not be copied.
struct HbFont {
  explicit HbFont(const std::string& path) {
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    font = hb_font_create(face);
    // The font keeps its own reference to the face, and the face to the blob, so the local
    // references can go at once.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    hb_font_set_scale(font, int(kSize * 64), int(kSize * 64));
  }
  ~HbFont() { hb_font_destroy(font); }
  hb_font_t* font;
};

// A one-script line: its direction from FriBiDi, one HarfBuzz run, FreeType outlines rasterised where
// the run places them, in a box as tall as the label's font and the script's font together.
qv::image::Pixels laidOutDirectly(const Script& s) {
  // A UTF-8 string never has more code points than bytes, so the byte length is room enough.
  std::vector<FriBidiChar> chars(strlen(s.text) + 1);
  const FriBidiStrIndex n =
      fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, s.text, FriBidiStrIndex(strlen(s.text)), chars.data());
  std::vector<FriBidiCharType> types(static_cast<size_t>(n));
  fribidi_get_bidi_types(chars.data(), n, types.data());
  const bool rightToLeft = FRIBIDI_IS_RTL(fribidi_get_par_direction(types.data(), n));

  const HbFont label(packFile(kLabelFont)), script(packFile(s.font));
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, s.text, -1, 0, -1);
  hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, hb_unicode_script(hb_unicode_funcs_get_default(), chars[0]));
  hb_buffer_set_flags(buffer, hb_buffer_flags_t(HB_BUFFER_FLAG_BOT | HB_BUFFER_FLAG_EOT));
  // Shaping replaces the code points in the buffer with glyph indices, which FT_Load_Glyph takes
  // below. A right-to-left run comes out in visual order, so the pen moves rightwards for either
  // direction.
  hb_shape(script.font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  long advance = 0;
  for (unsigned g = 0; g < count; ++g) advance += positions[g].x_advance;

  hb_font_extents_t a, b;
  hb_font_get_h_extents(label.font, &a);
  hb_font_get_h_extents(script.font, &b);
  // Descenders are negative below the baseline, so the smaller one reaches deeper.
  const long ascender = std::max(a.ascender, b.ascender), descender = std::min(a.descender, b.descender);
  const long height = ascender - descender + std::max(a.line_gap, b.line_gap);
  qv::image::Pixels out;
  // Rounds up to whole pixels: an advance of 6401 units gives 101 pixels.
  out.width = int((advance + 63) / 64);
  out.height = int((height + 63) / 64);
  // White everywhere and then alpha cleared; the glyphs write only their coverage into alpha.
  out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 255);
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 0;

  FT_Library library;
  FT_Face face;
  FT_Init_FreeType(&library);
  FT_New_Face(library, packFile(s.font).c_str(), 0, &face);
  // At 72 dpi a point is a pixel, which matches the HarfBuzz scale.
  FT_Set_Char_Size(face, 0, FT_F26Dot6(kSize * 64), 72, 72);
  const int baseline = int((ascender + 63) / 64);
  // Splits the units gained by rounding up between both sides: 6464 - 6401 leaves 63, so the pen
  // starts at 31.
  long pen = (long(out.width) * 64 - advance) / 2;
  for (unsigned g = 0; g < count; ++g) {
    const long x = pen + positions[g].x_offset, y = positions[g].y_offset;
    pen += positions[g].x_advance;
    // Whole pixels place the bitmap, and the remainder of 0 to 63 shifts the outline before
    // rendering, so antialiasing keeps the subpixel position. Floor keeps the remainder positive:
    // x = -10 gives pixel -1 and remainder 54.
    const long ix = long(std::floor(double(x) / 64)), iy = long(std::floor(double(y) / 64));
    FT_Load_Glyph(face, infos[g].codepoint, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    FT_Outline_Translate(&face->glyph->outline, x - ix * 64, y - iy * 64);
    FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
    const FT_Bitmap& bm = face->glyph->bitmap;
    for (int row = 0; row < int(bm.rows); ++row)
      for (int col = 0; col < int(bm.width); ++col) {
        const int px = int(ix) + face->glyph->bitmap_left + col;
        // Bitmap rows run downwards while offsets and bitmap_top count upwards, hence the
        // subtractions.
        const int py = baseline - int(iy) - face->glyph->bitmap_top + row;
        if (px < 0 || py < 0 || px >= out.width || py >= out.height) continue;
        uint8_t& alpha = out.rgba[(size_t(py) * size_t(out.width) + size_t(px)) * 4 + 3];
        // Glyph boxes can overlap; the maximum keeps a neighbour's ink from being wiped by an
        // empty corner.
        alpha = std::max(alpha, bm.buffer[row * bm.pitch + col]);
      }
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  hb_buffer_destroy(buffer);
  return out;
}

using HiddenLabelTest = HiddenTest;

// Renders the popup twice, with its label and with the direct drawing in its place, and compares
// the two canvases.
TEST_F(HiddenLabelTest, ThePopupsLabelIsTheStringAsTheTextStackDrawsIt) {
  for (const Script& s : kScripts) {
    auto* layer = start({.language = s.language});
    layer->create_layer();
    advance(0.6);
    auto* label = find<qv::Label>("greatJobLabel");
    ASSERT_NE(label, nullptr) << s.language;
    ASSERT_EQ(label->getString(), s.text);
    const qv::image::Pixels onScreen = qv::renderCanvas();

    qv::image::Pixels direct = laidOutDirectly(s);
    EXPECT_EQ(label->getContentSize(), qv::Size(float(direct.width), float(direct.height))) << s.language;
    // Guards against two blank pictures passing as equal.
    int inked = 0;
    for (size_t i = 3; i < direct.rgba.size(); i += 4) inked += direct.rgba[i] > 128;
    EXPECT_GT(inked, 500) << s.language;
    qv::Sprite* stand = qv::Sprite::createWithTexture(
        qv::Texture::create(direct.width, direct.height, std::move(direct.rgba), "direct"));
    stand->setColor(label->getColor());
    stand->setPosition(label->getPosition());
    // Under the label's own parent the sprite gets the same popup transforms.
    label->getParent()->addChild(stand);
    label->setVisible(false);
    const qv::image::Pixels drawnDirectly = qv::renderCanvas();

    int differing = 0;
    // Counts differing channel bytes, so one pixel can add up to four.
    for (size_t i = 0; i < onScreen.rgba.size(); ++i) differing += onScreen.rgba[i] != drawnDirectly.rgba[i];
    EXPECT_EQ(differing, 0) << s.language;
  }
}

}  // namespace
}  // namespace qvtest
