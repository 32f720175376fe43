/*
 * Finds assets in an ordered list of roots, where the first root holding the file wins, and reads
 * files whole. The roots and the writable directory live in function-local statics, so they are
 * usable during start-up too. Setting the writable directory touches no disk; writablePath picks
 * the default if none is set and creates the directory. Failed lookups and reads come back as
 * empty optionals.
 */
#include "engine/base/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace qv::files {
namespace fs = std::filesystem;
namespace {

std::vector<std::string>& roots() {
  static std::vector<std::string> r = [] {
    // The whole value is taken as a single root and is not split at colons. It is read once, so
    // later changes to the environment have no effect.
    if (const char* env = std::getenv("QUAVELLE_ASSETS"); env && *env) return std::vector<std::string>{env};
    return std::vector<std::string>{QV_DEFAULT_ASSET_DIR};
  }();
  return r;
}

std::string& writable() {
  static std::string w;
  return w;
}

}  // namespace

void setAssetRoots(std::vector<std::string> r) { roots() = std::move(r); }
const std::vector<std::string>& assetRoots() { return roots(); }

std::optional<std::string> resolveAsset(const std::string& name) {
  if (name.empty()) return std::nullopt;
  std::error_code ec;
  if (fs::path(name).is_absolute()) {
    if (fs::is_regular_file(name, ec)) return name;
    return std::nullopt;
  }
  for (const std::string& root : roots()) {
    fs::path p = fs::path(root) / name;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return std::nullopt;
}

std::optional<std::string> resolveAssetByStem(const std::string& name) {
  // An exact match in any root wins over a substitute, even one in an earlier root.
  if (auto exact = resolveAsset(name)) return exact;
  fs::path wanted(name);
  for (const std::string& root : roots()) {
    fs::path dir = fs::path(root) / wanted.parent_path();
    // Extensions are tried within one root before the next root, so an .mp3 in the first root
    // beats a .wav in the second. "sfx/hit.mp3" looks for sfx/hit.wav first.
    for (const char* ext : {".wav", ".ogg", ".mp3"}) {
      fs::path p = dir / (wanted.stem().string() + ext);
      std::error_code ec;
      if (fs::is_regular_file(p, ec)) return p.string();
    }
  }
  return std::nullopt;
}

void setWritablePath(const std::string& dir) {
  std::string w = dir;
  // The slash lets callers append a file name directly. An empty path stays empty, which
  // writablePath takes as not set.
  if (!w.empty() && w.back() != '/') w += '/';
  writable() = w;
}

std::string defaultWritablePath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/quavelle/";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/quavelle/";
  std::error_code ec;
  const fs::path temporary = fs::temp_directory_path(ec);
  return ((ec ? fs::path("/tmp") : temporary) / "quavelle/").string();
}

std::string writablePath() {
  if (writable().empty()) setWritablePath(defaultWritablePath());
  std::error_code ec;
  // An existing directory is no error here. If creation fails, the path is still returned, and the
  // caller meets the failure when it opens a file.
  fs::create_directories(writable(), ec);
  if (ec) logWarning("FILES", "cannot create writable directory %s: %s", writable().c_str(), ec.message().c_str());
  return writable();
}

std::optional<std::string> readSmallFile(const std::string& path, size_t maxBytes, std::string& error) {
  error.clear();
  // Without O_NONBLOCK, opening a FIFO that has no writer would wait. O_CLOEXEC keeps the
  // descriptor out of programs started meanwhile.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) error = std::strerror(errno);
    return std::nullopt;
  }
  std::optional<std::string> text;
  struct stat info{};
  // Checks the open descriptor rather than the path, so the file examined is the very one read
  // below.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "not a regular file";
  } else if (uint64_t(info.st_size) > maxBytes) {
    error = "larger than " + std::to_string(maxBytes) + " bytes";
  } else {
    // Room for the file as it is and one byte more; the file may grow while it is read, so the room grows
    // too, up to one byte past the limit, which tells.
    std::string bytes(size_t(info.st_size) + 1, '\0');
    size_t got = 0;
    while (true) {
      // With a limit of 10 and a 10-byte file, the buffer has 11 bytes: one read gives 10, the
      // next gives 0 and ends the loop. If the file has grown, the eleventh byte fills the buffer
      // and shows that the limit is passed.
      if (got == bytes.size()) {
        if (got > maxBytes) break;
        bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
      }
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n == 0) break;
      // A signal interrupted the call before any data came, so the read is simply repeated.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = std::strerror(errno);
        break;
      }
      got += size_t(n);
    }
    if (got > maxBytes)
      error = "larger than " + std::to_string(maxBytes) + " bytes";
    else if (error.empty())
      text = bytes.substr(0, got);
  }
  ::close(fd);
  return text;
}

// Has no size limit, unlike readSmallFile. An empty file gives an empty string, not nullopt, which
// is kept for a file that cannot be opened.
std::optional<std::string> readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

}  // namespace qv::files
