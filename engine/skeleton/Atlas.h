#pragma once
// A text texture atlas: pages (one image each) holding named regions. Both the older layout
// (xy/size/orig/offset) and the newer one (bounds/offsets) are read. A region marked rotated was packed
// turned 90 degrees counter-clockwise, so its area on the page is `height` wide and `width` tall.
// Page images are looked up next to the atlas file when it was named with a directory, else by their
// literal asset name.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/media/Texture.h"

namespace qv {

struct AtlasPage {
  std::string name;           // image file as written in the atlas
  int width = 0, height = 0;  // from "size:", else the loaded image's
  RefPtr<Texture> texture;
};

struct AtlasRegion {
  std::string name;
  int page = 0;
  int x = 0, y = 0;                           // top-left corner on the page, pixels, y down
  int width = 0, height = 0;                  // packed size, unrotated
  int originalWidth = 0, originalHeight = 0;  // before whitespace was stripped
  int offsetX = 0, offsetY = 0;               // of the packed pixels within the original, from its bottom left
  int degrees = 0;                            // 0, 90, 180 or 270, counter-clockwise
  int index = -1;
  // Texture coordinates of the region's corners, bottom left, bottom right, top right, top left of the
  // upright image.
  Vec2 uvs[4];
};

class Atlas : public Ref {
 public:
  // Nothing (and "Error reading atlas file." logged with the file) when the file is missing or holds no
  // page.
  static Atlas* createFromFile(const std::string& file);
  // `imageDir` is prefixed to page image names ("" for asset names).
  static Atlas* createFromText(std::string_view text, const std::string& imageDir, const std::string& source);

  const std::vector<AtlasPage>& pages() const { return pages_; }
  const std::vector<AtlasRegion>& regions() const { return regions_; }
  const AtlasRegion* findRegion(const std::string& name) const;
  Texture* pageTexture(const AtlasRegion& region) const { return pages_[size_t(region.page)].texture.get(); }

 private:
  bool parse(std::string_view text, const std::string& imageDir);
  void computeUvs();

  std::vector<AtlasPage> pages_;
  std::vector<AtlasRegion> regions_;
};

}  // namespace qv
