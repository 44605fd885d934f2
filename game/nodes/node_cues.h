#pragma once
// The gates the node routines put before their sounds and actor spawns: a
// one-shot cue and a held cue that start only while the game state lets
// sounds play, and whether the option level blocks an actor kind.

#include <cstdint>

namespace korvend::nodes {

// 0 while the game mask's sound bit (0x2) is set; else 1 when a voice
// started for the cue at that volume.
uint32_t PlayNodeCue(int32_t cue, float volume);
// 0 while the sound bit is set; else the voice entry the cue started on (0
// when none), which the caller holds until it releases it.
uint32_t StartNodeLoopCue(int32_t cue, float volume);
// 1 when the current option level blocks actors of that kind: mask bit 0x1
// from level 1, 0x20 or 0x40 from level 2, 0x4 from level 3, 0x2 from
// level 4; never outside play (mode 7, front end 0).
uint32_t IsActorKindBlocked(int32_t actor_kind);

}  // namespace korvend::nodes
