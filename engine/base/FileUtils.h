#pragma once
// Where files come from and where the game may write. Assets are found by literal file name under the
// asset roots (the generated pack by default); the writable directory is set by the host.

#include <optional>
#include <string>
#include <vector>

namespace qv::files {

// Roots searched in order; the first holds the generated pack unless a host changes it.
void setAssetRoots(std::vector<std::string> roots);
const std::vector<std::string>& assetRoots();

// Full path of an asset by its literal name, or nothing when no root holds it. Absolute paths are
// taken as they are.
std::optional<std::string> resolveAsset(const std::string& name);
// Same, but a name whose exact file is missing may resolve to a file of the same stem with another
// extension (sounds are named ".mp3" by the game and generated as ".wav").
std::optional<std::string> resolveAssetByStem(const std::string& name);

// The writable directory, always ending in '/'; created on first use.
void setWritablePath(const std::string& dir);
std::string writablePath();
// The platform's per-user data directory for the game ($XDG_DATA_HOME/quavelle or ~/.local/share/quavelle).
std::string defaultWritablePath();

std::optional<std::string> readText(const std::string& path);
// The bytes of a regular file of at most `maxBytes`, read without ever blocking on a FIFO or device;
// nothing otherwise, with the reason in `error` ("" when there is no file at all).
std::optional<std::string> readSmallFile(const std::string& path, size_t maxBytes, std::string& error);
bool exists(const std::string& path);

}  // namespace qv::files
