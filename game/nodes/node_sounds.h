#pragma once
// A node's sounds in its per-frame update: the pass-by cue when its view
// depth crosses the crossing margin, the looping cue whose volume and
// position follow its distance, and the release of its one-shot voice.

#include "game/nodes/node_records.h"

namespace korvend::nodes {

// The pass-by cue (and the second cue of a node moving toward the view)
// when the depth crossed from `old_depth` this frame; none for kinds with
// kind flag 0x2.
void PlayPassByCue(Task7Node& node, float old_depth);
// Kinds 8, 10, 12, 13, 35 and player-relative nodes hold a looping cue:
// started once, then re-levelled and positioned every frame.
void UpdateNodeLoopCue(Task7Node& node);
// The one-shot voice handed back (nothing when the node holds none).
void ReleaseNodeOneShotVoice(Task7Node& node);
// The volumes of the two loop-cue branches for a view distance d.
float LoopCueVolumeG(const Task7Node& node, float d);
float LoopCueVolumeF(const Task7Node& node, float d);

}  // namespace korvend::nodes
