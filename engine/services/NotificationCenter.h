#pragma once
// Named notifications on the main thread. Observers are keyed by target (not referenced: a target
// removes itself before it goes away) and name; a post calls the observers of that name in the order
// they were added. Observers added during a post wait for the next one; removed ones are skipped.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class Ref;

class NotificationCenter {
 public:
  using Callback = std::function<void(Ref* object)>;

  static NotificationCenter* getInstance();

  // A second observer of the same target and name replaces the first.
  void addObserver(const void* target, const std::string& name, Callback callback);
  void removeObserver(const void* target, const std::string& name);
  void removeAllObservers(const void* target);
  void postNotification(const std::string& name, Ref* object = nullptr);
  size_t observerCount(const std::string& name) const;
  void clear();

 private:
  struct Observer {
    const void* target;
    std::string name;
    Callback callback;
    std::shared_ptr<bool> alive;
  };
  std::vector<Observer> observers_;
};

}  // namespace qv
