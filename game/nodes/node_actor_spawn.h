#pragma once
// The one routine through which a node launches an actor into the actor
// pool: a spawn record filled from the pool's defaults, the launch mode's
// values, the actor kind's flags, values and carried cue, then handed to
// the pool.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::nodes {

// 1 when the pool took the actor; 0 while stage events are pending, for a
// kind the option level blocks, a kind outside 3..12, or when the pool made
// no actor (the cue started for it is released then). Actor kind 12 turns
// `vector` about y by a random angle, and the caller sees the turned vector.
uint32_t SpawnNodeActor(int32_t actor_kind, int32_t launch_mode, int32_t owner_kind, GuestPtr<be_f32> position,
                        GuestPtr<be_f32> vector, uint8_t descriptor_flag, float value_c, float value_d);

}  // namespace korvend::nodes
