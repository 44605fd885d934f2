#pragma once
// The row-table layouts' set-up: every tile of a row takes that row's entry
// of PoolRowTable (its sprite, its two variants, its base sprite and its
// transform-slot key) and no overlays. Each takes the layer's guest address.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::object_pool {

struct PoolRowTableEntry {
  be_i32 spriteId;        // also the first variant
  be_i32 secondSpriteId;  // the second variant
  be_i32 baseSpriteId;
  be_i32 transformSlotKey;
};
KORVEND_RECORD_SIZE(PoolRowTableEntry, 16);
using PoolRowTable = std::array<PoolRowTableEntry, 25>;
extern ImageConstant<PoolRowTable> kPoolRowTable;

inline constexpr int32_t kRowTableRegistryKey = 0x180000;
inline constexpr int32_t kRowTableRegistryKeyAlt = 0x180016;

// Fills the authored grid (rows outer) and sets the registry key 0x180000.
void InitRowTableLayer(uint32_t layer);
// The same with the registry key 0x180016.
void InitRowTableLayerAlt(uint32_t layer);

}  // namespace korvend::object_pool
