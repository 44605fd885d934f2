#pragma once
// The scene layer's mode handler table: each mode id binds up to five
// handler routines (start, update, draw, exit, event), which the scene layer
// copies into its work record when the mode starts. The table lies in the
// title image and ends at a mode id of 0.

#include "generated/default/be.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace korvend::scene {

// Handler slots of a mode entry.
inline constexpr int32_t kModeStartSlot = 0;
inline constexpr int32_t kModeUpdateSlot = 1;
inline constexpr int32_t kModeDrawSlot = 2;
inline constexpr int32_t kModeExitSlot = 3;
inline constexpr int32_t kModeEventSlot = 4;
inline constexpr int32_t kModeHandlerSlots = 5;

struct SceneLayerModeEntry {
  be_u32 mode_id;  // 0 ends the table
  be_u32 handlers[kModeHandlerSlots];  // guest code addresses, 0 = none
};
KORVEND_RECORD_SIZE(SceneLayerModeEntry, 24);
KORVEND_FIELD_AT(SceneLayerModeEntry, mode_id, 0);
KORVEND_FIELD_AT(SceneLayerModeEntry, handlers, 4);

// One authored row: the handlers as table entries, so their guest addresses
// are written when the image loads.
struct SceneLayerModeRow {
  uint32_t mode_id;
  std::array<PPCFunc*, kModeHandlerSlots> handlers;
};

template <size_t N>
class SceneLayerModeTableGlobal final : public GuestGlobal<std::array<SceneLayerModeEntry, N>> {
 public:
  SceneLayerModeTableGlobal(const char* name, std::array<SceneLayerModeRow, N> rows)
      : GuestGlobal<std::array<SceneLayerModeEntry, N>>(name), rows_(rows) {}

  void WriteInitialValue(uint8_t* host) const override {
    for (size_t row = 0; row < N; ++row) {
      SceneLayerModeEntry entry{};
      entry.mode_id = rows_[row].mode_id;
      for (int32_t slot = 0; slot < kModeHandlerSlots; ++slot) {
        PPCFunc* handler = rows_[row].handlers[slot];
        entry.handlers[slot] = handler ? GuestAddressOf(handler) : 0u;
      }
      std::memcpy(host + row * sizeof(SceneLayerModeEntry), &entry, sizeof(entry));
    }
  }

 private:
  std::array<SceneLayerModeRow, N> rows_;
};

// Handler word `slot` (kModeStartSlot..kModeEventSlot) of the mode's entry;
// 0 when the mode is not in the table or the slot names no handler word.
uint32_t GetSceneLayerModeHandler(int32_t mode_id, int32_t slot);

}  // namespace korvend::scene
