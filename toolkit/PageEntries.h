#pragma once
// The entries of a paged panel (tools, thumbnails) come and go by their scale
// and stay in the scene graph. Taps, page turns and resets can follow one
// another faster than the scale animations last, so every animation that sets
// an entry's scale goes through here: starting one ends every other still
// under way on that entry, so the newest page state decides and nothing left
// over brings a hidden entry back. An entry on its way out takes no tap.

#include "engine/Engine.h"

// Ends every running action of `node` tagged `tag` (the node's own
// stopActionByTag ends the first one only).
void stopActionsByTag(qv::Node* node, int tag);

// Scales the entry to 0 over `seconds`: it is leaving its page.
void hideEntry(qv::Node* entry, float seconds);
// Scales the entry to (sx, sy) over `seconds`.
void showEntry(qv::Node* entry, float seconds, float sx, float sy);
// Runs `scaling` (a grow, a bounce, a squeeze) as the entry's page state.
void scaleEntry(qv::Node* entry, qv::Action* scaling);
// Counts `scaling`, an effect already started on the entry, as its page
// state, ending the others.
void adoptEntryScaling(qv::Node* entry, qv::Action* scaling);
// Sets the scale at once, ending whatever was under way.
void setEntryScale(qv::Node* entry, float sx, float sy);

// Whether an animation of this mechanism still runs on the entry.
bool entryScaling(const qv::Node* entry);
// Whether the entry is on its way out of its page.
bool entryLeaving(const qv::Node* entry);
