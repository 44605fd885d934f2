/*
 * Joins the 16-bit index lists of each model part into one index buffer object and records where
 * each group's list begins. The slot's table is allocated first, then a name array per element,
 * and then each part fills its own name. A part that ends up without a buffer is marked by the
 * name 0, not by a failed build.
 */
#include "game/sprites/sprite_index_buffers.h"

#include "game/memory/memory_api.h"
#include "game/render/static_buffer_objects.h"
#include "game/sprites/image_constants_sprite_packages.h"
#include "game/sprites/sprite_buffer_tables.h"
#include "game/sprites/sprite_model_records.h"
#include "game/sprites/sprite_package_records.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <cstring>
#include <limits>

namespace korvend::sprites {
namespace {

constexpr uint32_t kIndexBlockHeap = 5;
constexpr uint32_t kIndexBytes = 2;

}  // namespace

uint32_t BuildMeshIndexBuffer(uint32_t name_address, uint32_t part_address) {
  const SpritePart& part = *GuestRecord<SpritePart>(part_address);
  SpriteGroup* groups = GuestRecord<SpriteGroup>(part.groups);
  be_u32& name = *GuestRecord<be_u32>(name_address);
  // Summed in 64 bits so that neither the total nor its doubling into bytes wraps before the size
  // check.
  uint64_t total = 0;
  for (uint32_t g = 0; g < part.group_count; ++g) {
    if (groups[g].index_type == kSpriteIndex16) total += groups[g].index_count;
  }
  // Cleared ahead of the early returns, so each of them leaves 0 as the name.
  name = 0u;
  if (total == 0) return 1;
  // The buffer call takes a signed 32-bit size, which allows at most 1,073,741,823 indices.
  if (total * kIndexBytes > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
    VELA_LOG("sprites", spdlog::level::err, "sprite part {:08X}: {} indices do not fit a buffer", part_address, total);
    return 1;
  }
  uint32_t size = static_cast<uint32_t>(total * kIndexBytes);
  uint32_t block = core::AllocFromHeap(kIndexBlockHeap, size, kSpriteIndexBlockOwnerTag.address(), 0);
  if (block == 0) {
    VELA_LOG("sprites", spdlog::level::warn, "sprite part {:08X}: no room for its {} byte index block", part_address,
             size);
    return 1;
  }
  uint32_t offset = 0;
  // With 16-bit groups of 6 and 3 indices and a 32-bit group between them, the offsets are 0 and
  // 12 and the block is 18 bytes. The 32-bit group keeps its index_offset unchanged. This loop
  // must select the same groups as the counting loop, or the copies would overrun the block.
  for (uint32_t g = 0; g < part.group_count; ++g) {
    SpriteGroup& group = groups[g];
    if (group.index_type != kSpriteIndex16) continue;
    uint32_t bytes = group.index_count * kIndexBytes;
    std::memcpy(GuestRecord<uint8_t>(block + offset), GuestRecord<uint8_t>(group.indices), bytes);
    group.index_offset = offset;
    offset += bytes;
  }
  name = render::CreateIndexBufferObject(static_cast<int32_t>(size), block);
  // The block must go back to the heap it came from, and is not to be read after this.
  core::FreeToHeap(kIndexBlockHeap, block);
  return 1;
}

uint32_t BuildSpriteMeshTable(uint32_t slot) {
  uint32_t model = SlotModelData(slot);
  if (model == 0) return 0;
  SpritePackageSlot& record = SpritePackageSlotAt(slot);
  if (!AllocBufferTable(model, record.index_buffer_count, record.index_buffers)) return 0;
  const be_u32* elements = GuestRecord<be_u32>(GuestRecord<SpriteModelHeader>(model)->element_table);
  for (uint32_t i = 0; i < record.index_buffer_count; ++i) {
    const SpriteElement& element = *GuestRecord<SpriteElement>(elements[i]);
    uint32_t entry = record.index_buffers + i * sizeof(SpriteBufferTableEntry);
    if (!AllocEntryNames(entry, element.part_count)) return 0;
    uint32_t names = GuestRecord<SpriteBufferTableEntry>(entry)->names;
    for (uint32_t j = 0; j < element.part_count; ++j) {
      // The result is ignored because it is 1 in every case; a missing buffer shows only in the
      // name.
      BuildMeshIndexBuffer(names + 4 * j, element.parts + j * sizeof(SpritePart));
    }
  }
  return 1;
}

void ReleaseElementIndexBuffers(uint32_t slot) {
  SpritePackageSlot& record = SpritePackageSlotAt(slot);
  ReleaseBufferTable(record.index_buffer_count, record.index_buffers, &render::DeleteIndexBufferObject);
}

}  // namespace korvend::sprites
