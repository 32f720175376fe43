#include "engine/media/TextLayout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <list>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/media/FontFaces.h"
#include "engine/media/Image.h"
#include "engine/media/Utf8.h"

namespace qv::text {
namespace {

// Layouts kept; a label's text changes rarely, so this holds every text of several screens.
constexpr size_t kCachedLayouts = 256;
// Code points of a text quoted in a log line.
constexpr size_t kLoggedCharacters = 48;
// Bounds on what one label lays out: far beyond any text of the game, short of a texture no renderer
// takes or a glyph whose bitmap would fill memory.
constexpr size_t kMaxTextBytes = 16 * 1024;
constexpr float kMaxFontSize = 2048;

// The text cut to kMaxTextBytes at the start of a character.
std::string_view bounded(std::string_view text) {
  if (text.size() <= kMaxTextBytes) return text;
  size_t cut = kMaxTextBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

bool isNeutral(hb_script_t script) {
  return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// Format characters (joiners, direction marks) need no glyph: the shaper hides them.
bool needsNoGlyph(char32_t cp) {
  return hb_unicode_general_category(hb_unicode_funcs_get_default(), cp) == HB_UNICODE_GENERAL_CATEGORY_FORMAT;
}

// Controls have no picture and no glyph in any font: a tab reads as a space, the others (a carriage
// return before the line's end) as nothing.
std::vector<char32_t> withoutControls(std::vector<char32_t> cps) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  std::replace(cps.begin(), cps.end(), char32_t('\t'), char32_t(' '));
  std::erase_if(cps, [unicode](char32_t cp) {
    return hb_unicode_general_category(unicode, cp) == HB_UNICODE_GENERAL_CATEGORY_CONTROL;
  });
  return cps;
}

// The script of each character, neutral ones (spaces, digits, punctuation, marks) taking the script
// they stand in, so a run is not broken at every space.
std::vector<hb_script_t> scriptsOf(const std::vector<char32_t>& cps) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  std::vector<hb_script_t> scripts(cps.size(), HB_SCRIPT_COMMON);
  hb_script_t current = HB_SCRIPT_INVALID;
  for (size_t i = 0; i < cps.size(); ++i) {
    const hb_script_t own = hb_unicode_script(unicode, cps[i]);
    if (!isNeutral(own)) {
      if (current == HB_SCRIPT_INVALID) std::fill(scripts.begin(), scripts.begin() + long(i), own);
      current = own;
    }
    scripts[i] = current == HB_SCRIPT_INVALID ? HB_SCRIPT_COMMON : current;
  }
  return scripts;
}

// What a line is drawn with, character by character, and what no font could draw.
struct Fonts {
  std::vector<const Face*> faces;
  std::vector<char32_t> missing;
};

const Face* firstHaving(const Face* own, const std::vector<const Face*>& fallbacks, char32_t cp) {
  if (own && own->has(cp)) return own;
  for (const Face* face : fallbacks)
    if (face->has(cp)) return face;
  return nullptr;
}

// A span of one script takes the first face that has all of it, so a word is never split between two
// designs; failing that, each character takes the first face that has it, neutral ones staying with
// the face before them. A character no face has becomes U+FFFD.
Fonts fontsOf(std::vector<char32_t>& cps, const std::vector<hb_script_t>& scripts, const Face* own) {
  Fonts out{std::vector<const Face*>(cps.size(), own), {}};
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  for (size_t start = 0; start < cps.size();) {
    size_t end = start;
    while (end < cps.size() && scripts[end] == scripts[start]) ++end;
    const std::vector<const Face*>& fallbacks = faces::fallbacksFor(uint32_t(scripts[start]));
    std::vector<const Face*> candidates{own};
    candidates.insert(candidates.end(), fallbacks.begin(), fallbacks.end());
    const auto hasSpan = [&](const Face* face) {
      for (size_t i = start; i < end; ++i)
        if (!needsNoGlyph(cps[i]) && !face->has(cps[i])) return false;
      return true;
    };
    auto whole = std::find_if(candidates.begin(), candidates.end(), [&](const Face* f) { return f && hasSpan(f); });
    if (whole != candidates.end()) {
      std::fill(out.faces.begin() + long(start), out.faces.begin() + long(end), *whole);
    } else {
      const Face* previous = own;
      for (size_t i = start; i < end; ++i) {
        const bool neutral = isNeutral(hb_unicode_script(unicode, cps[i]));
        const Face* face = needsNoGlyph(cps[i]) || (neutral && previous && previous->has(cps[i]))
                               ? previous
                               : firstHaving(own, fallbacks, cps[i]);
        if (!face) {
          out.missing.push_back(cps[i]);
          cps[i] = kReplacementCharacter;
          face = firstHaving(own, fallbacks, cps[i]);
        }
        out.faces[i] = previous = face ? face : own;
      }
    }
    start = end;
  }
  return out;
}

// Embedding levels of the line as one paragraph whose direction its first strong character sets.
std::vector<FriBidiLevel> levelsOf(const std::vector<char32_t>& cps) {
  const auto n = FriBidiStrIndex(cps.size());
  std::vector<FriBidiChar> chars(cps.begin(), cps.end());
  std::vector<FriBidiCharType> types(cps.size());
  std::vector<FriBidiBracketType> brackets(cps.size());
  std::vector<FriBidiLevel> levels(cps.size(), 0);
  fribidi_get_bidi_types(chars.data(), n, types.data());
  fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) == 0)
    std::fill(levels.begin(), levels.end(), 0);
  return levels;
}

struct Run {
  size_t start, end;
  FriBidiLevel level;
  hb_script_t script;
  const Face* face;
};

std::vector<Run> runsOf(const std::vector<FriBidiLevel>& levels, const std::vector<hb_script_t>& scripts,
                        const std::vector<const Face*>& faces) {
  std::vector<Run> runs;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (runs.empty() || levels[i] != runs.back().level || scripts[i] != runs.back().script ||
        faces[i] != runs.back().face)
      runs.push_back({i, i, levels[i], scripts[i], faces[i]});
    runs.back().end = i + 1;
  }
  return runs;
}

// The runs in the order they are seen, left to right: from the highest level down to the lowest odd
// one, every stretch of runs at that level or above is reversed.
std::vector<Run> visualOrder(std::vector<Run> runs) {
  if (runs.empty()) return runs;
  FriBidiLevel highest = 0, lowestOdd = 255;
  for (const Run& run : runs) {
    highest = std::max(highest, run.level);
    if (run.level % 2) lowestOdd = std::min(lowestOdd, run.level);
  }
  for (int level = highest; level >= int(lowestOdd); --level)
    for (auto it = runs.begin(); it != runs.end();) {
      if (it->level < level) {
        ++it;
        continue;
      }
      auto stretchEnd = std::find_if(it, runs.end(), [level](const Run& r) { return r.level < level; });
      std::reverse(it, stretchEnd);
      it = stretchEnd;
    }
  return runs;
}

void shapeRun(hb_buffer_t* buffer, const std::vector<char32_t>& cps, const Run& run, long size26, LaidOutLine& line) {
  hb_buffer_clear_contents(buffer);
  static_assert(sizeof(char32_t) == sizeof(uint32_t));
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(cps.data()), int(cps.size()), unsigned(run.start),
                      int(run.end - run.start));
  hb_buffer_set_direction(buffer, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, run.script);
  // The language stays unset: guessing it would read the process locale, and a run must not depend on
  // the machine it plays on.
  hb_buffer_set_flags(buffer, hb_buffer_flags_t((run.start == 0 ? HB_BUFFER_FLAG_BOT : 0) |
                                                (run.end == cps.size() ? HB_BUFFER_FLAG_EOT : 0)));
  run.face->setSize(size26);
  hb_shape(run.face->hb, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  for (unsigned g = 0; g < count; ++g) {
    line.glyphs.push_back(
        {run.face, infos[g].codepoint, line.advance + positions[g].x_offset, positions[g].y_offset, infos[g].cluster});
    line.advance += positions[g].x_advance;
  }
}

std::string quoted(const std::vector<char32_t>& cps) {
  std::string out = "\"";
  for (size_t i = 0; i < cps.size() && i < kLoggedCharacters; ++i) {
    char buffer[16];
    if (cps[i] >= 0x20 && cps[i] < 0x7F && cps[i] != '"' && cps[i] != '\\')
      out += char(cps[i]);
    else
      out += (std::snprintf(buffer, sizeof buffer, "\\u{%X}", unsigned(cps[i])), buffer);
  }
  return out + (cps.size() > kLoggedCharacters ? "...\"" : "\"");
}

long size26Of(float fontSize) { return fontSize > 0 ? std::lround(double(std::min(fontSize, kMaxFontSize)) * 64) : 0; }

Layout shape(std::string_view text, const std::string& font, float fontSize) {
  Layout out;
  if (text.empty() || !(fontSize > 0)) return out;
  const Face* own = faces::named(font);
  if (!own) return out;
  out.size26 = size26Of(fontSize);
  hb_buffer_t* buffer = hb_buffer_create();
  std::vector<const Face*> used{own};
  std::vector<char32_t> missing, all;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::vector<char32_t> cps = withoutControls(decodeUtf8(text.substr(start, end - start)));
    if (start > 0) all.push_back('\n');
    all.insert(all.end(), cps.begin(), cps.end());
    const std::vector<hb_script_t> scripts = scriptsOf(cps);
    Fonts fonts = fontsOf(cps, scripts, own);
    missing.insert(missing.end(), fonts.missing.begin(), fonts.missing.end());
    LaidOutLine line;
    for (const Run& run : visualOrder(runsOf(levelsOf(cps), scripts, fonts.faces))) {
      shapeRun(buffer, cps, run, out.size26, line);
      if (std::find(used.begin(), used.end(), run.face) == used.end()) used.push_back(run.face);
    }
    out.width = std::max(out.width, int((line.advance + 63) / 64));
    out.lines.push_back(std::move(line));
    start = end + 1;
  }
  hb_buffer_destroy(buffer);

  // The line is as tall as the tallest face it uses, so no mark or matra is cut off.
  hb_position_t ascender = 0, descender = 0, gap = 0;
  for (const Face* face : used) {
    face->setSize(out.size26);
    hb_font_extents_t extents;
    hb_font_get_h_extents(face->hb, &extents);
    ascender = std::max(ascender, extents.ascender);
    descender = std::min(descender, extents.descender);
    gap = std::max(gap, extents.line_gap);
  }
  out.ascender = int((ascender + 63) / 64);
  out.lineHeight = std::max(1, int((ascender - descender + gap + 63) / 64));
  if (out.width > image::kMaxSide || out.height() > image::kMaxSide) {
    logWarning("FONT", "text of %dx%d pixels drawn in its first %dx%d (font %s)", out.width, out.height(),
               std::min(out.width, image::kMaxSide), std::min(out.height(), image::kMaxSide), font.c_str());
    out.width = std::min(out.width, image::kMaxSide);
    out.lines.resize(std::min(out.lines.size(), size_t(image::kMaxSide / out.lineHeight)));
  }

  if (!missing.empty()) {
    const std::string more = missing.size() > 1 ? " and " + std::to_string(missing.size() - 1) + " more" : "";
    logWarning("FONT", "no font has a glyph for U+%04X%s in %s (font %s); drawn as U+FFFD", unsigned(missing.front()),
               more.c_str(), quoted(all).c_str(), font.c_str());
  }
  return out;
}

// Least recently used first out.
class Cache {
 public:
  std::shared_ptr<const Layout> get(const std::string& whole, const std::string& font, float fontSize) {
    const std::string_view text = bounded(whole);
    std::string key = font + '\0' + std::to_string(size26Of(fontSize)) + '\0' + std::string(text);
    auto it = index_.find(key);
    if (it != index_.end()) {
      order_.splice(order_.begin(), order_, it->second);
      return it->second->second;
    }
    if (text.size() < whole.size())
      logWarning("FONT", "a text of %zu bytes is laid out in its first %zu (font %s)", whole.size(), text.size(),
                 font.c_str());
    auto layout = std::make_shared<const Layout>(shape(text, font, fontSize));
    order_.emplace_front(std::move(key), layout);
    index_[order_.front().first] = order_.begin();
    if (order_.size() > kCachedLayouts) {
      index_.erase(order_.back().first);
      order_.pop_back();
    }
    return layout;
  }

  void clear() {
    index_.clear();
    order_.clear();
  }

 private:
  using Entry = std::pair<std::string, std::shared_ptr<const Layout>>;
  std::list<Entry> order_;
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

std::shared_ptr<const Layout> layOut(const std::string& text, const std::string& font, float fontSize) {
  std::lock_guard<std::mutex> hold(faces::lock());
  return cache().get(text, font, fontSize);
}

void clearLayoutCache() {
  std::lock_guard<std::mutex> hold(faces::lock());
  cache().clear();
}

}  // namespace qv::text
