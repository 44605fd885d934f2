#pragma once
// Emitters: spawning an emitter object, binding it to one of the 32 slots,
// its update and draw routines, its release, and the setters its owner
// steers it with. Without a table, or for an object whose record index
// lies outside 0..31, they touch no slot.

#include <cstdint>

namespace korvend::camera {

// 0 with nothing changed for a null descriptor, a kind other than 0 or 1,
// a parameter outside -1..11, while the player module's first flag is set,
// a full pool or no free slot (the object is then given back).
uint32_t SpawnEmitterByDescriptor(int32_t kind, int32_t kind_param, uint32_t descriptor);
// The same with the result stored in the word at `handle`, which the
// object remembers; nothing at all for a null handle.
uint32_t SpawnEmitterIntoHandle(int32_t kind, int32_t kind_param, uint32_t descriptor, uint32_t handle);
// The object's own slot, else the highest free one; 1, or 0 without one.
uint32_t ClaimEmitterSlot(uint32_t object);
uint32_t ClaimEmitterSlotForward(uint32_t object);
// The slot's start state from its kind at `position`.
void InitEmitterSlotMotion(int32_t i, int32_t kind, uint32_t position);
void UpdateEmitterObject(uint32_t object);
void DrawEmitterObject(uint32_t object);
// The slot freed (its size, angles, scale, lifetime and capture record
// kept), the owner's handle cleared and the object ended as released; 1,
// or 0 for a null object.
uint32_t ReleaseEmitterSlot(uint32_t object);
uint32_t SetEmitterDrift(uint32_t object, uint32_t drift);
// PushFlag = the value's low byte.
uint32_t SetEmitterSlotFlag(uint32_t object, uint32_t value);
// Position to the object, matrix, scale and lifetime to the slot, each
// when given; 1, or 0 when either is 0.
uint32_t ApplyEmitterDescriptor(uint32_t object, uint32_t descriptor);

}  // namespace korvend::camera
