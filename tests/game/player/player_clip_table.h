#pragma once
// The demo's sprite-animation table (with the player's clips) checked and
// converted into the holder, as a finished load leaves it; cleared again
// when the holder goes.

#include "game/models/sprite_anim_check.h"
#include "game/models/sprite_anim_records.h"
#include "game/models/sprite_anim_table.h"
#include "game/models/sprite_batch_data.h"
#include "generated/default/guest_pointer.h"
#include "platform/xapi/physical_memory.h"
#include "tools/sprite_anim_writer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::player::test {

class PlayerClipTable {
 public:
  PlayerClipTable() {
    const std::vector<uint8_t> bytes = tools::BuildSpriteAnimTable(tools::DemoSpriteAnimTable());
    block_ = xapi::XPhysicalAlloc(static_cast<uint32_t>(bytes.size()) + 4, 0, 0, 0x20000404);
    std::memcpy(GuestRecord<uint8_t>(block_), bytes.data(), bytes.size());
    EXPECT_TRUE(models::CheckSpriteAnimTable(block_, static_cast<uint32_t>(bytes.size())).Passed());
    *models::gSpriteAnimTable = models::SpriteAnimTable{};
    models::gSpriteAnimTable->loading = 1;
    models::FixupSpriteAnimTable(models::gSpriteAnimTable.address(), block_);
  }
  ~PlayerClipTable() {
    *models::gSpriteAnimTable = models::SpriteAnimTable{};
    xapi::XPhysicalFree(block_);
  }
  PlayerClipTable(const PlayerClipTable&) = delete;
  PlayerClipTable& operator=(const PlayerClipTable&) = delete;

  // The bound entry of a handle's clip id.
  static uint32_t Entry(int32_t id) { return GuestRecord<be_u32>(models::gSpriteAnimTable->data)[id]; }

 private:
  uint32_t block_ = 0;
};

}  // namespace korvend::player::test
