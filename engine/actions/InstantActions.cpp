/*
 * Each action does its whole work in one update call and ignores the progress value it is given.
 * Those that change a node do nothing while target_ is null. Clones go through the same factory
 * with the stored parameters, so they start without the original's target. Show and Hide reverse
 * into each other; the other classes define no reverse here.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace qv {

Show* Show::create() { return createAutoreleased<Show>(); }
void Show::update(float) {
  if (target_) target_->setVisible(true);
}
Show* Show::clone() const { return create(); }
FiniteTimeAction* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return createAutoreleased<Hide>(); }
void Hide::update(float) {
  if (target_) target_->setVisible(false);
}
Hide* Hide::clone() const { return create(); }
FiniteTimeAction* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }
void ToggleVisibility::update(float) {
  if (target_) target_->setVisible(!target_->isVisible());
}
ToggleVisibility* ToggleVisibility::clone() const { return create(); }

Place* Place::create(Vec2 position) { return createAutoreleased<Place>(position); }
void Place::update(float) {
  if (target_) target_->setPosition(position_);
}
Place* Place::clone() const { return create(position_); }

RemoveSelf* RemoveSelf::create() { return createAutoreleased<RemoveSelf>(); }
void RemoveSelf::update(float) {
  if (!target_) return;
  // The node outlives its removal until the frame ends, since the action manager is still using it.
  target_->retain();
  // Together with the retain this leaves the reference count unchanged once the pool drains. Both
  // must come before removeFromParent, which may drop the last other reference.
  target_->autorelease();
  target_->removeFromParent();
}
RemoveSelf* RemoveSelf::clone() const { return create(); }

CallFunc* CallFunc::create(std::function<void()> fn) {
  // The lambda drops the node argument so that both create forms store one function type. It has
  // to test fn itself: the wrapper is never empty, so the test in update cannot notice an empty
  // fn.
  return createAutoreleased<CallFunc>(std::function<void(Node*)>([fn = std::move(fn)](Node*) {
    if (fn) fn();
  }));
}
CallFunc* CallFunc::create(std::function<void(Node*)> fn) { return createAutoreleased<CallFunc>(std::move(fn)); }
void CallFunc::update(float) {
  // A null target_ does not stop the call; the function then receives null.
  if (fn_) fn_(target_);
}
CallFunc* CallFunc::clone() const { return create(fn_); }

}  // namespace qv
