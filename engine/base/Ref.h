#pragma once
// Reference-counted engine objects. A new object starts with one reference; `autorelease()` hands that
// reference to the per-frame release pool, which drops it when the frame ends. Containers in the engine
// (children, running actions) hold their own references through RefPtr.

#include <cstdint>
#include <utility>

namespace qv {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref() = default;

  void retain() { ++refs_; }
  void release();
  Ref* autorelease();
  uint32_t referenceCount() const { return refs_; }

 protected:
  Ref() = default;

 private:
  uint32_t refs_ = 1;
};

template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) {
    if (p_) p_->retain();
  }  // NOLINT: implicit by design
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~RefPtr() {
    if (p_) p_->release();
  }
  RefPtr& operator=(RefPtr o) {
    std::swap(p_, o.p_);
    return *this;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const RefPtr& o) const { return p_ == o.p_; }
  bool operator==(const T* o) const { return p_ == o; }

 private:
  T* p_ = nullptr;
};

// Builds a T, runs its init() with the given arguments and hands it to the release pool; returns null
// (and frees the object) when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
  T* obj = new T();
  if (!obj->init(std::forward<Args>(args)...)) {
    delete obj;
    return nullptr;
  }
  obj->autorelease();
  return obj;
}

}  // namespace qv

// `static T* create()` for a class whose init() takes no arguments.
#define QV_CREATE_FUNC(T) \
  static T* create() { return ::qv::createAutoreleased<T>(); }
