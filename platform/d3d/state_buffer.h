#pragma once
// State buffers: objects the renderer makes at set-up and keeps. Nothing of
// this layer records into them yet; a buffer only knows its kind and count.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"
#include "platform/d3d/resource.h"

#include <cstdint>

namespace korvend::d3d {

struct D3DStateBuffer {
  D3DResourceHeader header;
  be_u32 device;  // the device it was made for
  be_u32 state_kind;
  be_u32 count;
  be_u32 reserved;
};
KORVEND_RECORD_SIZE(D3DStateBuffer, 40);
KORVEND_FIELD_AT(D3DStateBuffer, device, 24);
KORVEND_FIELD_AT(D3DStateBuffer, state_kind, 28);
KORVEND_FIELD_AT(D3DStateBuffer, count, 32);

// (device, kind, count): a state buffer, or 0 (logged) for a bad device or
// when memory is refused.
uint32_t D3DCreateStateBuffer(uint32_t device, uint32_t kind, uint32_t count);

}  // namespace korvend::d3d
