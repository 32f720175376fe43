#pragma once
// Textures: straight (not premultiplied) RGBA8 pixels, top row first, and the cache that loads them by
// file name. A missing or undecodable image gives a checkerboard placeholder of the size the manifest
// records for that name (64x64 otherwise), after one logged error. A texture of a file knows its size
// from the file's header at once; its pixels decode on the cache's worker threads from then on and are
// handed over on the main thread when first read, or at the latest a fixed number of frames later
// (TextureCache::endFrame). What can be seen of a texture (its pixels, a placeholder, a logged error)
// thus changes at points the frames fix, never when a worker happens to finish.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/media/Image.h"

namespace qv {

class TextureDecode;
class TaskQueue;
// The live textures of image files by file name, whether the cache still holds them or not. A texture
// leaves it when it ends.
using FileTextures = std::unordered_map<std::string, class Texture*>;

class Texture : public Ref {
 public:
  static Texture* create(int width, int height, std::vector<uint8_t> rgba, std::string name = {});
  static Texture* createCheckerboard(int width, int height, std::string name);
  // A texture of a PNG file whose header gave its size; its pixels come from `decode`.
  static Texture* createPending(int width, int height, std::shared_ptr<TextureDecode> decode, std::string name);
  bool init(int width, int height, std::vector<uint8_t> rgba, std::string name);
  ~Texture() override;

  bool isPending() const { return bool(decode_); }
  // Ends the wait, waiting for the decode if need be. Pixels that are missing, or of another size than the
  // header said, are logged and the texture becomes a checkerboard of its size.
  void settle() const;
  // While this texture lives, `files` knows it by its name.
  void listIn(std::shared_ptr<FileTextures> files);

  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return Size(float(width_), float(height_)); }
  const std::string& name() const { return name_; }
  bool isPlaceholder() const {
    decodeIfPending();
    return placeholder_;
  }
  // Four bytes a pixel, rows top to bottom. Hold the reference only until the next premultiplied() or
  // isOpaque(): the first of those lets an opaque picture nothing has drawn into give its straight copy up.
  const std::vector<uint8_t>& pixels() const {
    decodeIfPending();
    restoreStraight();
    return rgba_;
  }
  std::vector<uint8_t>& mutablePixels() {
    decodeIfPending();
    restoreStraight();
    return rgba_;
  }
  // Changes whenever the pixels change, so renderers can cache derived data; no two textures, not even one
  // made where another lay, share a version.
  uint64_t version() const { return version_; }
  void touch();
  // The pixels changed inside [x0, x1) x [y0, y1) only: derived forms are brought up to date there.
  void touch(int x0, int y0, int x1, int y1);
  // Forms of the pixels that renderers sample, made on first use and kept until the pixels change. Both
  // cover the texture grown by kBorder texels on every side that repeat its edges (clamp to edge), so
  // samplers near the edges need no clamping; rows run top first, width + 2 * kBorder entries a row.
  static constexpr int kBorder = 2;
  // Premultiplied texels (colour times alpha), four bytes each.
  const std::vector<uint8_t>& premultiplied() const;
  // Whether every texel is opaque (known along with premultiplied()).
  bool isOpaque() const;
  // Where bilinear sampling can give anything but transparency, in texel coordinates (y down): the
  // non-transparent texels grown by half a texel, bounded in x, y, x + y and x - y. Empty (min > max)
  // when every texel is transparent.
  struct Coverage {
    float minX, maxX, minY, maxY, minSum, maxSum, minDiff, maxDiff;
  };
  const Coverage& coverage() const;
  // Per texel the alphas of its 2x2 neighbourhood (x, y), (x, y+1), (x+1, y), (x+1, y+1) as four bytes:
  // erasers, which need only coverage, sample it with one load a pixel.
  const std::vector<uint32_t>& alphaQuads() const;
  // Per texel row, where its alpha is not zero: kRunsPerRow + 1 pairs of texel columns a row, the first
  // pair (runs, unused) then runs [first, last], inclusive, in increasing order. Conservative: short gaps,
  // and runs past the last slot, are merged into their neighbours. Draws whose transparent texels change
  // nothing skip the columns between runs.
  static constexpr int kRunsPerRow = 4;
  const std::vector<int32_t>& alphaRuns() const;

 private:
  void decodeIfPending() const {
    if (isPending()) settle();
  }
  void unlist() const;
  // Row y of the straight texels, wherever they are kept; only their alpha is read through it.
  const uint8_t* texelRow(int y) const {
    if (straightInGrid_)
      return premultiplied_.data() + (size_t(y + kBorder) * size_t(width_ + 2 * kBorder) + kBorder) * 4;
    return rgba_.data() + size_t(y) * size_t(width_) * 4;
  }
  // Copies the straight texels back out of the premultiplied grid when they were let go.
  void restoreStraight() const;
  // Takes over the pixels and the forms made of them from a texture of the same size.
  void adopt(Texture& made) const;

  int width_ = 0, height_ = 0;
  // Filled in when the pending decode ends, which any reader of the pixels may cause.
  mutable std::vector<uint8_t> rgba_;
  std::string name_;
  mutable std::shared_ptr<TextureDecode> decode_;
  mutable std::shared_ptr<FileTextures> files_;
  mutable bool placeholder_ = false;
  mutable uint64_t version_ = 0;
  // Where a derived form no longer matches the pixels: everywhere, or inside a rectangle.
  struct Stale {
    bool whole = true;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // empty when x0 >= x1
    void add(int ax0, int ay0, int ax1, int ay1);
    void clear() { *this = Stale{false}; }
  };
  mutable Stale premultipliedStale_, coverageStale_, runsStale_;
  mutable std::vector<uint8_t> premultiplied_;
  mutable size_t translucent_ = 0;  // texels with alpha below 255, counted with premultiplied_
  mutable bool opaque_ = false;
  // An opaque picture's premultiplied texels are its straight ones, so a picture nothing has drawn into keeps
  // them only once, in the grid, and rgba_ is empty until someone asks for its pixels.
  mutable bool straightInGrid_ = false;
  bool changed_ = false;  // touched since made: pixels drawn into change again, and keep their own copy
  mutable std::vector<uint32_t> alphaQuads_;
  mutable std::vector<int32_t> alphaRuns_;
  mutable Coverage coverage_{};
  mutable uint64_t alphaVersion_ = ~uint64_t(0);
};

class TextureCache {
 public:
  static TextureCache& instance();
  TextureCache();
  ~TextureCache();  // ends the decoding threads
  // The texture of an image file, loaded on first use. After the cache let go of a texture, a texture of the
  // same file that something still holds is taken back rather than decoded again.
  Texture* addImage(const std::string& file);
  Texture* find(const std::string& file) const;
  // Drops every texture that nothing else holds.
  void removeUnusedTextures();
  // Forgets every texture; nodes that hold one keep it alive.
  void removeAllTextures();
  void purge() { removeAllTextures(); }
  size_t size() const { return textures_.size(); }
  // Called by the director at the end of every frame: textures added kHandOverFrames frames ago that
  // nothing has read yet get their pixels now, in the order they were added, waiting for them if need be.
  // Those nothing else holds are dropped undecoded.
  void endFrame();
  static constexpr uint64_t kHandOverFrames = 60;

 private:
  struct Waiting {
    RefPtr<Texture> texture;
    uint64_t due;  // the frame count at which it is handed over
  };
  TaskQueue& decoders();

  std::unordered_map<std::string, RefPtr<Texture>> textures_;
  std::shared_ptr<FileTextures> files_ = std::make_shared<FileTextures>();
  std::deque<Waiting> waiting_;  // in the order they were added
  uint64_t frames_ = 0;
  std::unique_ptr<TaskQueue> decoders_;
};

}  // namespace qv
