/*
 * Keeps observers in one flat list in the order they were added and delivers a post by scanning it
 * for the name. Each observer shares a heap flag with its copies, so a removal made during a post
 * reaches the copies being walked.
 */
#include "engine/services/NotificationCenter.h"

#include <algorithm>

namespace qv {

NotificationCenter* NotificationCenter::getInstance() {
  static NotificationCenter center;
  return &center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback callback) {
  // Replacing an observer moves it to the end of the calling order.
  removeObserver(target, name);
  observers_.push_back({target, name, std::move(callback), std::make_shared<bool>(true)});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
  std::erase_if(observers_, [&](const Observer& o) {
    if (o.target != target || o.name != name) return false;
    *o.alive = false;
    return true;
  });
}

void NotificationCenter::removeAllObservers(const void* target) {
  std::erase_if(observers_, [&](const Observer& o) {
    if (o.target != target) return false;
    *o.alive = false;
    return true;
  });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
  // A copy, so callbacks may add and remove observers; `alive` skips those removed meanwhile.
  std::vector<Observer> matching;
  for (const Observer& o : observers_)
    if (o.name == name) matching.push_back(o);
  for (const Observer& o : matching)
    if (*o.alive) o.callback(object);
}

size_t NotificationCenter::observerCount(const std::string& name) const {
  return size_t(std::count_if(observers_.begin(), observers_.end(), [&](const Observer& o) { return o.name == name; }));
}

void NotificationCenter::clear() {
  // A running post holds its own copies, so emptying the list alone would not stop it from calling
  // them.
  for (const Observer& o : observers_) *o.alive = false;
  observers_.clear();
}

}  // namespace qv
