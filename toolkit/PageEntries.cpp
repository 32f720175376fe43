/*
 * Keeps an entry's page state in the tags of its running scale actions, with no separate flag.
 * Each change first ends the actions under both tags, and the queries just look for those tags.
 */
#include "toolkit/PageEntries.h"

namespace {

// The two kinds of an entry's scale animation: towards a shown scale, and
// towards 0.
constexpr int kComingTag = 6201;
constexpr int kLeavingTag = 6202;

void endScaling(qv::Node* entry) {
  stopActionsByTag(entry, kComingTag);
  stopActionsByTag(entry, kLeavingTag);
}

// Ending comes before running, or the new action would be stopped along with the old ones.
void start(qv::Node* entry, qv::Action* scaling, int tag) {
  if (!entry || !scaling) return;
  endScaling(entry);
  scaling->setTag(tag);
  entry->runAction(scaling);
}

}  // namespace

void stopActionsByTag(qv::Node* node, int tag) {
  while (node->getActionByTag(tag)) node->stopActionByTag(tag);
}

void hideEntry(qv::Node* entry, float seconds) { start(entry, qv::ScaleTo::create(seconds, 0, 0), kLeavingTag); }

void showEntry(qv::Node* entry, float seconds, float sx, float sy) {
  start(entry, qv::ScaleTo::create(seconds, sx, sy), kComingTag);
}

void scaleEntry(qv::Node* entry, qv::Action* scaling) { start(entry, scaling, kComingTag); }

// The effect is tagged only after the others end, so that it survives the clearing.
void adoptEntryScaling(qv::Node* entry, qv::Action* scaling) {
  if (!entry || !scaling) return;
  endScaling(entry);
  scaling->setTag(kComingTag);
}

void setEntryScale(qv::Node* entry, float sx, float sy) {
  if (!entry) return;
  endScaling(entry);
  entry->setScale(sx, sy);
}

// Unlike the functions that change the scale, the queries need a non-null entry.
bool entryScaling(const qv::Node* entry) {
  return entry->getActionByTag(kComingTag) != nullptr || entry->getActionByTag(kLeavingTag) != nullptr;
}

bool entryLeaving(const qv::Node* entry) { return entry->getActionByTag(kLeavingTag) != nullptr; }
