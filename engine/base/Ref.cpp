/*
 * Deletes objects at zero references; the pool defers one such release.
 */
#include "engine/base/Ref.h"

#include "engine/base/ReleasePool.h"

namespace qv {

void Ref::release() {
  if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
  ReleasePool::instance().add(this);
  return this;
}

ReleasePool& ReleasePool::instance() {
  static ReleasePool pool;
  return pool;
}

void ReleasePool::drain() {
  std::vector<Ref*> batch;
  // Releases can run destructors that add objects; swapping first keeps the loop's vector
  // unchanged.
  batch.swap(objects_);
  for (Ref* obj : batch) obj->release();
}

}  // namespace qv
