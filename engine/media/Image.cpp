#include "engine/media/Image.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace qv::image {

namespace {

std::string failure(const char* what, const std::string& path, const char* why) {
  return std::string(what) + " " + path + ": " + why;
}

// strerror's text for errno, safe on any thread.
std::string systemError() { return std::error_code(errno, std::generic_category()).message(); }

// Enough of a file for the chunks before its pixels unless it carries large metadata (a colour
// profile, text); the header of such a file is read from the whole of it.
constexpr size_t kHeaderBytes = 4096;
constexpr off_t kMaxFileBytes = 64 << 20;

// The first `limit` bytes of the file, or all of it. Plain system calls rather than stdio, whose
// opening and closing take one lock for the whole process: with decodes running on worker threads, the
// main thread would wait for them at every file it opens.
bool readBytes(const std::string& path, size_t limit, std::vector<uint8_t>& bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st{};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    error = failure("cannot read", path, systemError().c_str());
    if (fd >= 0) ::close(fd);
    return false;
  }
  if (st.st_size > kMaxFileBytes && limit > size_t(kMaxFileBytes)) {
    error = failure("cannot read", path, "larger than 64 MB");
    ::close(fd);
    return false;
  }
  bytes.resize(std::min(limit, size_t(std::max<off_t>(st.st_size, 0))));
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += size_t(n);
  }
  ::close(fd);
  bytes.resize(got);
  return true;
}

// Reads the header from `bytes`; `img` must be freed by the caller when this succeeds.
bool beginRead(png_image& img, const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
    error = failure("cannot read", path, img.message);
    return false;
  }
  if (img.width > png_uint_32(kMaxSide) || img.height > png_uint_32(kMaxSide)) {
    png_image_free(&img);
    error = failure("cannot read", path, "larger than 16384 pixels a side");
    return false;
  }
  return true;
}

}  // namespace

std::optional<Pixels> readPngSize(const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!readBytes(path, kHeaderBytes, bytes, error)) return std::nullopt;
  png_image img;
  if (!beginRead(img, path, bytes, error)) {
    // The chunks before the pixels may run past the first bytes; then the whole file tells.
    if (bytes.size() < kHeaderBytes || !readBytes(path, SIZE_MAX, bytes, error) || !beginRead(img, path, bytes, error))
      return std::nullopt;
  }
  Pixels out{int(img.width), int(img.height), {}};
  png_image_free(&img);
  return out;
}

std::optional<Pixels> decodePng(const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  png_image img;
  if (!readBytes(path, SIZE_MAX, bytes, error) || !beginRead(img, path, bytes, error)) return std::nullopt;
  img.format = PNG_FORMAT_RGBA;
  Pixels out;
  out.width = int(img.width);
  out.height = int(img.height);
  out.rgba.resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
    error = failure("cannot decode", path, img.message);
    png_image_free(&img);
    return std::nullopt;
  }
  return out;
}

std::optional<Pixels> loadPng(const std::string& path) {
  std::string error;
  auto px = decodePng(path, error);
  if (!px) logTagged("IMAGE", "%s", error.c_str());
  return px;
}

bool savePng(const std::string& path, const Pixels& pixels) {
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != size_t(pixels.width) * size_t(pixels.height) * 4) {
    logTagged("IMAGE", "cannot write %s: %dx%d pixels are not a picture", path.c_str(), pixels.width, pixels.height);
    return false;
  }
  PngWriter writer(path, pixels.width, pixels.height);
  writer.writeRows(pixels.rgba.data(), pixels.height);
  if (writer.finish()) return true;
  logTagged("IMAGE", "%s", writer.error().c_str());
  return false;
}

namespace {

// libpng reports errors by longjmp; every call into it runs here, where no destructor can be skipped.
template <class Fn>
bool guarded(png_structp png, Fn&& fn) {
  if (setjmp(png_jmpbuf(png))) return false;
  fn();
  return true;
}

void warn(png_structp, png_const_charp) {}

}  // namespace

PngWriter::PngWriter(const std::string& path, int width, int height)
    : path_(path), partial_(path + ".part-XXXXXX"), width_(width), height_(height) {
  if (width <= 0 || height <= 0) {
    fail("no pixels");
    return;
  }
  // A fresh file of a name nobody could plant a link at beforehand; renamed over `path`, it replaces a
  // link there instead of writing through it.
  const int fd = mkstemp(partial_.data());
  if (fd >= 0) fchmod(fd, 0644);
  file_ = fd >= 0 ? fdopen(fd, "wb") : nullptr;
  if (!file_) {
    if (fd >= 0) ::close(fd);
    fail(systemError().c_str());
    return;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, warn);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  png_ = png;
  info_ = info;
  if (!info) {
    fail("out of memory");
    return;
  }
  const bool started = guarded(png, [&] {
    png_init_io(png, file_);
    // Fastest zlib level and one cheap filter: several times faster than the defaults, files somewhat larger.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
  });
  if (!started) fail("cannot start the file");
}

PngWriter::~PngWriter() {
  if (png_) {
    auto* png = static_cast<png_structp>(png_);
    auto* info = static_cast<png_infop>(info_);
    png_destroy_write_struct(&png, info ? &info : nullptr);
  }
  if (file_) std::fclose(file_);
  if (!finished_) std::remove(partial_.c_str());
}

void PngWriter::fail(const char* what) {
  if (ok()) error_ = failure("cannot write", path_, what);
}

void PngWriter::writeRows(const uint8_t* rgba, int rows) {
  if (!ok()) return;
  rows = std::min(rows, height_ - written_);
  auto* png = static_cast<png_structp>(png_);
  const size_t stride = size_t(width_) * 4;
  const bool wrote = guarded(png, [&] {
    for (int r = 0; r < rows; ++r) png_write_row(png, rgba + size_t(r) * stride);
  });
  if (!wrote) return fail("cannot write its rows");
  written_ += rows;
}

bool PngWriter::finish() {
  if (ok() && written_ < height_) fail("rows missing");
  if (!ok() || finished_) return ok();
  auto* png = static_cast<png_structp>(png_);
  if (!guarded(png, [&] { png_write_end(png, nullptr); })) fail("cannot finish the file");
  const int closed = std::fclose(file_);
  file_ = nullptr;
  if (ok() && closed != 0) fail(systemError().c_str());
  if (ok() && std::rename(partial_.c_str(), path_.c_str()) != 0) fail(systemError().c_str());
  finished_ = ok();
  return finished_;
}

}  // namespace qv::image
