#pragma once
// A fresh directory under the system temp directory that lives as long as the object: the writable
// directory of a run that keeps nothing, so every such run starts from a first launch and leaves no trace.

#include <string>

namespace quavelle {

class ScratchDirectory {
 public:
  // `prefix` names the directory ("quavelle-run" gives /tmp/quavelle-run-XXXXXX).
  explicit ScratchDirectory(const std::string& prefix);
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // Empty when the directory could not be made; problem() then says why.
  const std::string& path() const { return path_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string path_, problem_;
};

}  // namespace quavelle
