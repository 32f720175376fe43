// Stands in for the PNG decoder where the kernel test is built alone for another CPU
// (scripts/cross-kernels), without the image library: the test decodes no files.
#include "engine/media/Image.h"

namespace qv::image {

std::optional<Pixels> decodePng(const std::string& path, std::string& error) {
  error = "no PNG decoder in this build: " + path;
  return std::nullopt;
}

}  // namespace qv::image
