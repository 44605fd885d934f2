#pragma once
// Per-frame rings of transient vertex and index memory, three frames deep.
// Each ring entry is one Direct3D buffer locked once at set-up; its address
// stays valid for the run, so a draw takes space by bumping a cursor. The
// swap moves to the next entry and rewinds it, so an entry is reused three
// swaps after it was filled, when the GPU is done with it.

#include "game/render/gl/gl_device_state.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kVertexRingCapacity = 0x30000;
constexpr uint32_t kIndexRingCapacity = 0x10000;

// Creates, locks and unlocks each entry's buffer, keeping its address.
void CreateVertexRings(GlDeviceState& state);
void CreateIndexRings(GlDeviceState& state);

// `size` bytes (vertex blocks rounded up to 16) from the current frame's
// entry: the block's address, with its offset in the buffer stored into
// *out_offset when that is not null. 0, changing nothing, when the entry
// cannot hold it.
uint32_t AllocVertexRing(uint32_t size, GuestPtr<be_u32> out_offset);
uint32_t AllocIndexRing(uint32_t size, GuestPtr<be_u32> out_offset);

// Empties entry `frame` of both rings.
void RewindFrameRings(GlDeviceState& state, uint32_t frame);

}  // namespace korvend::render
