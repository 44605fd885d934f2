#pragma once
// Effect objects with a state handler, as far as the loading screen's aura
// needs them: a game-heap record per object that keeps its descriptor, count,
// word and matrix, and the state-parameter call that moves it.
//
// Built only as far as today's callers need: the effect manager does not
// exist yet, so nothing draws or steps the objects, and an object detached
// from its owner (bit 28 of its first word) stays in the heap until the
// manager that collects detached objects exists.

#include "game/play/linked_objects.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::play {

struct HandledEffectObject {
  be_u32 flags;       // kEffectObjectLinked | descriptor; see DetachLinkedObject
  be_u32 descriptor;  // +4
  be_u32 word;        // +8: the caller's word address
  be_i32 count;       // +12
  be_f32 matrix[16];  // +16: the last matrix given
  be_u32 param_calls; // +80: SetEffectStateParams calls so far
};
KORVEND_RECORD_SIZE(HandledEffectObject, 84);
KORVEND_FIELD_AT(HandledEffectObject, descriptor, 4);
KORVEND_FIELD_AT(HandledEffectObject, word, 8);
KORVEND_FIELD_AT(HandledEffectObject, count, 12);
KORVEND_FIELD_AT(HandledEffectObject, matrix, 16);
KORVEND_FIELD_AT(HandledEffectObject, param_calls, 80);

// A new object from the game heap with the 64-byte matrix at `matrix` (when
// non-zero), or 0 when the heap refuses (logged).
uint32_t CreateHandledEffectObjectB(uint32_t descriptor, GuestPtr<be_f32> matrix, uint32_t word, int32_t count);
// Copies the matrix (when non-zero) into the object, a heap object above or
// one of the linked-object pool; a null object is ignored. The parameter
// block's layout belongs to the effect kinds, which do not exist yet. Both
// calls are recorded with the other creators' (effect_calls.h).
void SetEffectStateParams(uint32_t object, uint32_t word, uint32_t params, GuestPtr<be_f32> matrix);

}  // namespace korvend::play
