#pragma once
// Command buffers: between D3DBeginCommandBuffer and D3DEndCommandBuffer every
// call made on the recording device is written into the buffer instead of
// reaching the backend (command_encoding.h has the format). A run plays the
// calls back on a device; calls recorded under a predication selection play
// only when the run's selection shares a bit with it.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"
#include "platform/d3d/resource.h"

#include <cstdint>

namespace korvend::d3d {

// Status bit: a call did not fit; it and every later call of the recording
// were dropped, so a run never plays a call without the ones before it.
constexpr uint32_t kCommandBufferOverflowed = 0x1;
// Status bit: a run met a malformed entry (logged by the first such run);
// every run stops there.
constexpr uint32_t kCommandBufferMalformed = 0x2;

// Predication selections a call can be recorded under (a bitmask; 0 = always).
constexpr uint32_t kPredicationSelectionMask = 0x7;

struct D3DCommandBuffer {
  D3DResourceHeader header;  // storage: the recorded calls
  be_u32 creation_flags;
  be_u32 used;              // bytes of recorded calls from the storage's start
  be_u32 status;            // kCommandBufferOverflowed, kCommandBufferMalformed
  be_u32 recording_device;  // the device recording into it, 0 = none
  be_u32 begin_flags;       // of the last D3DBeginCommandBuffer
  be_u32 tile_count;        // tile rectangles given to it (not replayed per tile)
};
KORVEND_RECORD_SIZE(D3DCommandBuffer, 48);
KORVEND_FIELD_AT(D3DCommandBuffer, creation_flags, 24);
KORVEND_FIELD_AT(D3DCommandBuffer, used, 28);
KORVEND_FIELD_AT(D3DCommandBuffer, status, 32);
KORVEND_FIELD_AT(D3DCommandBuffer, recording_device, 36);
KORVEND_FIELD_AT(D3DCommandBuffer, begin_flags, 40);
KORVEND_FIELD_AT(D3DCommandBuffer, tile_count, 44);

// (size in bytes, flags): an empty buffer holding up to `size` bytes of
// calls, or 0 (logged) for size 0 or when memory is refused.
uint32_t D3DCreateCommandBuffer(uint32_t size, uint32_t flags);

// (device, buffer, flags, guest address of five 64-bit state masks, 0, tile
// rectangles or 0, tile count). Empties the buffer and records the device's
// calls into it until D3DEndCommandBuffer. The masks describe which state the
// recording inherits; this layer records every call, so they are not read.
void D3DBeginCommandBuffer(uint32_t device, uint32_t buffer, uint32_t flags, uint32_t state_masks,
                           uint32_t reserved, uint32_t tile_rects, uint32_t tile_count);

// (device): ends the device's recording.
void D3DEndCommandBuffer(uint32_t device);

// (buffer, flags, 0): a new buffer holding a copy of what `buffer` recorded,
// or 0 (logged) when memory is refused.
uint32_t D3DCloneCommandBuffer(uint32_t buffer, uint32_t flags, uint32_t reserved);

// (device, buffer, predication selection, flags): plays the recorded calls
// on the device: untagged calls always, tagged ones when their selection
// shares a bit with `selection`. The device's `running_command_buffer` names
// the buffer while its calls play. A malformed entry stops the run; the
// first run that meets it logs it.
void D3DRunCommandBuffer(uint32_t device, uint32_t buffer, uint32_t selection, uint32_t flags);

// (device, 0, selection 1, 2 or 4; 0 ends): the calls recorded after it
// carry the selection. Outside a recording it is only kept.
void D3DSetPredication(uint32_t device, uint32_t reserved, uint32_t selection);

}  // namespace korvend::d3d
