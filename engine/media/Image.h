#pragma once
// PNG files in and out (libpng). Pixels are straight RGBA8, top row first.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace qv::image {

// Larger pictures than any screen needs are refused before they are read or their pixels allocated.
constexpr int kMaxSide = 16384;

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

std::optional<Pixels> loadPng(const std::string& path);
// The two halves of loadPng, which log nothing, so they may run on any thread: the size from the file's
// header (no pixels), and the whole decode. On failure `error` says why, as loadPng logs it.
std::optional<Pixels> readPngSize(const std::string& path, std::string& error);
std::optional<Pixels> decodePng(const std::string& path, std::string& error);
// Writes with alpha; false (and a logged error) when the file cannot be written.
bool savePng(const std::string& path, const Pixels& pixels);

// Writes a PNG a few rows at a time, so a large picture never has to be whole in memory. Compression
// favours speed (screenshots are written often and read rarely). The file appears under its name only
// once finished; until then it is written beside it, and removed when not finished. It logs nothing, so
// it may run on any thread: error() says what failed, as savePng logs it.
class PngWriter {
 public:
  PngWriter(const std::string& path, int width, int height);
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // `rows` rows of straight RGBA8, top first, width * 4 bytes each; more than the height are dropped.
  void writeRows(const uint8_t* rgba, int rows);
  // Completes the file (missing rows are an error); false when anything failed.
  bool finish();

 private:
  void fail(const char* what);
  std::string path_, partial_, error_;
  int width_, height_, written_ = 0;
  void* png_ = nullptr;   // png_structp
  void* info_ = nullptr;  // png_infop
  std::FILE* file_ = nullptr;
  bool finished_ = false;
};

}  // namespace qv::image
