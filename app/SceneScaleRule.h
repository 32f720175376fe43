#pragma once
// Every scene change, with or without a transition, gives the incoming scene the stored vertical scale
// "Scale_Ratio", which the Java side changes when an ad banner needs room; so that scale carries over.

// Installs the rule as the director's scene-change hook.
void installSceneScaleRule();
