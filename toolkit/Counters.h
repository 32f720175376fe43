#pragma once
// Integer counters in the key-value store under caller-chosen keys; each write is flushed.

void IncrementItem(const char* key);
void DecrementItem(const char* key);
// The stored count, 0 when the key was never written.
int GetValueForKey(const char* key);
