#include "engine/media/Image.h"

#include <png.h>

#include <cstring>

#include "engine/base/Log.h"

namespace qv::image {

std::optional<Pixels> loadPng(const std::string& path) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) {
    logTagged("IMAGE", "cannot read %s: %s", path.c_str(), img.message);
    return std::nullopt;
  }
  img.format = PNG_FORMAT_RGBA;
  Pixels out;
  out.width = int(img.width);
  out.height = int(img.height);
  out.rgba.resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
    logTagged("IMAGE", "cannot decode %s: %s", path.c_str(), img.message);
    png_image_free(&img);
    return std::nullopt;
  }
  return out;
}

bool savePng(const std::string& path, const Pixels& pixels) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = png_uint_32(pixels.width);
  img.height = png_uint_32(pixels.height);
  img.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&img, path.c_str(), 0, pixels.rgba.data(), 0, nullptr)) {
    logTagged("IMAGE", "cannot write %s: %s", path.c_str(), img.message);
    return false;
  }
  return true;
}

}  // namespace qv::image
