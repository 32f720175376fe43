/*
 * Finds a title picture by scanning a small constant table: id 10 gives "German.png", while 11
 * matches no row and falls through to the default.
 */
#include "frontend/TitleImage.h"

namespace {

struct TitleImage {
  int languageId;
  const char* file;
};

constexpr TitleImage kTitleImages[] = {
    {2, "Arabic.png"},    {10, "German.png"}, {15, "Spanish.png"}, {19, "French.png"},  {21, "Hindi.png"},
    {26, "Japanese.png"}, {29, "Korean.png"}, {34, "Dutch.png"},   {41, "Russian.png"}, {54, "Chinese(Simplified).png"},
};

}  // namespace

const char* titleImageFor(int languageId) {
  for (const TitleImage& t : kTitleImages)
    if (t.languageId == languageId) return t.file;
  return "TITLE.png";
}
