/*
 * Makes a uniquely named directory and removes it with its contents on destruction; failure throws
 * nothing but leaves path_ empty and the reason in problem_.
 */
#include "hosts/headless/ScratchDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace quavelle {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory(const std::string& prefix) {
  std::error_code error;
  const fs::path temp = fs::temp_directory_path(error);
  if (error) {
    problem_ = "no temporary directory (" + error.message() + "; TMPDIR names it)";
    return;
  }
  // mkdtemp overwrites the X's in place, so afterwards the pattern itself is the path.
  std::string pattern = (temp / (prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()))
    path_ = pattern;
  else
    problem_ = "cannot make a directory in the temporary directory " + temp.string() + ": " + std::strerror(errno);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

}  // namespace quavelle
