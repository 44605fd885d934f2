/*
 * Holds the address of the burst table and gives bounds-checked access to its records and to the
 * kind configs. AllocBurstRecordTable comes first, then RegisterBurstResources, which clears the
 * records and registers the sprite entries of the kinds. While the address is 0, BurstRecordAt
 * returns null, and the claim, update and draw code relies on that.
 */
#include "game/camera/effects/burst_records.h"

#include "game/camera/effects/flare_services.h"
#include "game/camera/effects/image_constants_bursts.h"
#include "game/effects/effect_entries.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/ui/game_memory.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::camera {

GuestGlobal<be_u32> gBurstRecordTable{"BurstRecordTable"};

BurstRecord* BurstRecordAt(int32_t n) {
  const uint32_t table = *gBurstRecordTable;
  if (table == 0u || n < 0 || n >= kBurstRecordCount) return nullptr;
  // Records lie back to back at 1900 bytes, so record 2 starts 3800 bytes into the block.
  return GuestRecord<BurstRecord>(table + static_cast<uint32_t>(n) * sizeof(BurstRecord));
}

const BurstKindConfig* BurstConfigOf(int32_t kind) {
  if (kind < 0 || kind >= kBurstKindCount) return nullptr;
  return GuestRecord<BurstKindConfig>((*BurstKindConfigs)[kind]);
}

void AllocBurstRecordTable() {
  // A table already there is kept with its records. After a refused allocation the address stays
  // 0.
  if (*gBurstRecordTable != 0u) return;
  const uint32_t block = ui::AllocGameMemory(static_cast<int32_t>(kBurstRecordTableSize), BurstTableTag.address());
  if (block == 0u) {
    VELA_LOG("camera", spdlog::level::err, "AllocBurstRecordTable: the game heap refused {} bytes",
             kBurstRecordTableSize);
  }
  *gBurstRecordTable = block;
}

void FreeBurstRecordTable() {
  ui::FreeGameMemory(*gBurstRecordTable);
  *gBurstRecordTable = 0u;
}

void RegisterBurstResources() {
  // Zeroed records count as free, with mode 0 and no particles, which is the state a claim
  // expects.
  if (*gBurstRecordTable != 0u) std::memset(GuestRecord<uint8_t>(*gBurstRecordTable), 0, kBurstRecordTableSize);
  GuestStackScratch scratch(16);
  be_u32* words = scratch.as<be_u32>();  // the id pair, then the two output addresses
  for (int32_t k = 0; k < kBurstKindCount; ++k) {
    const BurstKindConfig& c = *BurstConfigOf(k);
    for (int32_t j = 0; j < c.resource_count; ++j) {
      const uint32_t offset = 4 * static_cast<uint32_t>(j);
      // A kind without an id list passes all ones in place of the id.
      words[0] = c.first_ids != 0u ? uint32_t{*GuestRecord<be_u32>(c.first_ids + offset)} : 0xFFFFFFFFu;
      words[1] = c.second_ids != 0u ? uint32_t{*GuestRecord<be_u32>(c.second_ids + offset)} : 0xFFFFFFFFu;
      // Entry 3 has its texture coordinates at byte 192 and its material word at byte 12.
      const uint32_t tex = c.frame_tex_coords + 64 * static_cast<uint32_t>(j);
      words[2] = tex;
      words[3] = tex + 32;
      effects::RegisterEffectEntry(c.frame_materials + offset, c.resource_key, scratch.address());
      effects::LoadEffectResourceList(scratch.address() + 8, scratch.address());
    }
    // The kind's stream block gets the material of entry 0, so a kind without a material list has
    // none to set.
    if (c.frame_materials == 0u) continue;
    effects::SetBatchCommandMaterial(
        BurstStreamBlocks.address() + static_cast<uint32_t>(k) * sizeof(effects::SpriteBatchCommand),
        *GuestRecord<be_u32>(c.frame_materials));
  }
}

}  // namespace korvend::camera
