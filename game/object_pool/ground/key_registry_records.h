#pragma once
// The key registry's records (task 12): 35 scrolling sprite layers keyed by
// sprite element id, each mirroring one record of the image's descriptor
// table.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::object_pool {

inline constexpr uint32_t kKeyRegistryEntryCount = 35;
inline constexpr int32_t kKeyRegistryFreeKey = -1;
inline constexpr uint32_t kKeyRegistryLayerCount = 4;
inline constexpr uint32_t kKeyRegistryDrawnFlag = 0x1;

// A layer's velocity at the steering values -U, R and +U.
struct KeyRegistryLayer {
  uint8_t apply_speed;  // non-zero: the velocity times the speed factor
  uint8_t padding[3];
  be_f32 low[2];
  be_f32 mid[2];
  be_f32 high[2];
};
KORVEND_RECORD_SIZE(KeyRegistryLayer, 28);
KORVEND_FIELD_AT(KeyRegistryLayer, low, 4);
KORVEND_FIELD_AT(KeyRegistryLayer, mid, 12);
KORVEND_FIELD_AT(KeyRegistryLayer, high, 20);

struct KeyRegistryDescriptor {
  be_i32 key;  // sprite element id; -1 = free
  be_u32 flags;
  be_f32 speed_weight;  // the speed factor's target
  KeyRegistryLayer layers[kKeyRegistryLayerCount];
};
KORVEND_RECORD_SIZE(KeyRegistryDescriptor, 124);
KORVEND_FIELD_AT(KeyRegistryDescriptor, speed_weight, 8);
KORVEND_FIELD_AT(KeyRegistryDescriptor, layers, 12);

using KeyRegistryDescriptorTable = std::array<KeyRegistryDescriptor, kKeyRegistryEntryCount>;

struct KeyRegistryEntry {
  be_i32 key;  // -1 = free
  GuestPtr<KeyRegistryDescriptor> descriptor;
  be_f32 offsets[kKeyRegistryLayerCount][2];
  be_f32 colour[4];  // multiplied into the fragment colour; [3] the alpha
  be_f32 saved_colour[4];
  be_f32 scale[3];
  be_f32 position[3];
};
KORVEND_RECORD_SIZE(KeyRegistryEntry, 96);
KORVEND_FIELD_AT(KeyRegistryEntry, offsets, 8);
KORVEND_FIELD_AT(KeyRegistryEntry, colour, 40);
KORVEND_FIELD_AT(KeyRegistryEntry, saved_colour, 56);
KORVEND_FIELD_AT(KeyRegistryEntry, scale, 72);
KORVEND_FIELD_AT(KeyRegistryEntry, position, 84);

// The task's work area: one global, not task memory.
struct KeyRegistryBlock {
  GuestPtr<KeyRegistryEntry> entries;  // 35 entries; null until the init ran
};
KORVEND_RECORD_SIZE(KeyRegistryBlock, 4);

extern GuestGlobal<KeyRegistryBlock> gKeyRegistryBlock;
extern ImageConstant<KeyRegistryDescriptorTable> kKeyRegistryDescriptorTable;

}  // namespace korvend::object_pool
