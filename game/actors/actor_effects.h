#pragma once
// An actor's effect objects: the instance effect whose end frees a kept
// node, the attached effect that follows and scales with it, the finish
// effect of a flight's end, and the release handlers that let go of them
// and of the loop sound.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::actors {

// Effect 1 (2 for owner kinds in mode 5) at the emitter point, its end
// callback set to OnActorInstanceEffectEnd with the node. The keep bit is
// set only when an object was made: without one no end callback comes.
void AttachActorInstanceEffect(uint32_t node);
// While task 22 lives and the node has its keep bit: the node is freed and
// its sound released; else nothing.
void OnActorInstanceEffectEnd(uint32_t node);
// The handled effect of the variant's ids (the fixed owner ids under spawn
// flag 0x00400000).
void AttachActorEffectObject(uint32_t node);
// Moves and scales the attached effect; its position goes to out.
void UpdateActorEffectObject(uint32_t node, GuestPtr<be_f32> out);
void UpdateActorInstanceEffect(uint32_t node);
// Effect 18 placed at worldPosition.
void AttachActorFinishEffect(uint32_t node);
// Marks the instance effect's record ended; detaches the other two.
void ReleaseHandlerEffects(uint32_t node);
// Detaches the attached and finish effects, releases the loop sound.
void ReleaseHandlerEffectsAndSound(uint32_t node);

}  // namespace korvend::actors
