/*
 * Keeps integer counters in the key-value store, flushing after each change; a decrement has no
 * floor at zero.
 */
#include "toolkit/Counters.h"

#include "engine/services/KeyValueStore.h"

namespace {

void addToItem(const char* key, int delta) {
  qv::KeyValueStore* store = qv::KeyValueStore::getInstance();
  store->setInt(key, store->getInt(key) + delta);
  store->flush();
}

}  // namespace

void IncrementItem(const char* key) { addToItem(key, 1); }
void DecrementItem(const char* key) { addToItem(key, -1); }
int GetValueForKey(const char* key) { return qv::KeyValueStore::getInstance()->getInt(key); }
