#pragma once
// What game code asks of and sets on a placed model, by key (its low byte is
// ignored) and, where a part is named, by part number (the low byte of that
// argument: 0 the root, 1..nodeCount the model's parts). Every accessor
// answers 0 and changes nothing without a registry, an entry or the part.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"

#include <array>
#include <cstdint>

namespace korvend::models {

// Where a sphere goes when the caller gives no destination.
extern GuestGlobal<std::array<be_f32, 4>> gModelSphereBuffer;  // 0x84A3F270

// 1 while the entry plays (root flag 0x40000000).
uint32_t IsModelPlaying(uint32_t key);
uint32_t SetModelPartVisible(uint32_t key, uint32_t part, uint32_t visible);
// Part 0 sets the entry's alpha, the others the part's.
uint32_t SetModelPartAlpha(uint32_t key, uint32_t part, float alpha);
// Copies a given matrix into the part's world matrix for the next pose to
// derive from; marks the entry dirty in any case.
uint32_t SetModelPartMatrix(uint32_t key, uint32_t part, GuestPtr<be_f32> matrix);
// The address of the part's world matrix, copied to `out` when given.
uint32_t GetModelMatrix(uint32_t key, uint32_t part, GuestPtr<be_f32> out);
uint32_t GetModelPartTransform(uint32_t key, uint32_t part, GuestPtr<be_f32> position, GuestPtr<be_f32> rotation,
                               GuestPtr<be_f32> scale);
// Copies each given vector into the part and marks the entry dirty.
uint32_t SetModelNodeTransform(uint32_t key, uint32_t part, GuestPtr<be_f32> position, GuestPtr<be_f32> rotation,
                               GuestPtr<be_f32> scale);
// Fade mode: the low two bits of `mode` into bits 30..31 of the part's mode word.
uint32_t SetModelPartFadeMode(uint32_t key, uint32_t part, uint32_t mode);
uint32_t SetModelSpriteParam(uint32_t key, uint32_t value);
// The world-space bounding sphere (centre, radius) into `out`, or into
// gModelSphereBuffer when it is 0; answers where it wrote.
uint32_t GetModelBoundingSphere(uint32_t key, GuestPtr<be_f32> out);
// Only while playing: paused = bit 0 of `paused`.
uint32_t SetModelPaused(uint32_t key, uint32_t paused);
uint32_t SetModelAnimSpeed(uint32_t key, float speed);
uint32_t SetModelDrawFlags(uint32_t key, uint32_t word);
void SetModelSpecialByte(uint32_t key, uint32_t byte);
// The entry's animation time; ClearFloat without an entry.
float GetModelEntryTime(uint32_t key);

}  // namespace korvend::models
