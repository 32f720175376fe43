#pragma once
// The per-frame release pool: objects handed over with autorelease() lose that reference when the
// director drains the pool at the end of the frame.

#include <cstddef>
#include <vector>

namespace qv {

class Ref;

class ReleasePool {
 public:
  static ReleasePool& instance();
  void add(Ref* obj) { objects_.push_back(obj); }
  // Releases everything added so far; objects added while draining wait for the next drain.
  void drain();
  size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
};

}  // namespace qv
