/*
 * Turns a package's loaded texture pack into textures and a table of their names, and releases
 * both again. The pack is first checked and converted in place by FixupSpritePack;
 * ParseSpritePackage does that itself and then creates everything, while CreateNextPackTexture
 * expects it done and makes one texture per call. All progress lives in the slot record: the pack,
 * the texture list, the name table and the step counter. The conversion may run only once per
 * loaded pack, since reversing the id table twice would restore the file's byte order.
 */
#include "game/sprites/sprite_package_textures.h"

#include "game/data/load_request.h"
#include "game/draw/texture_pack.h"
#include "game/memory/memory_api.h"
#include "game/memory/memory_hooks.h"
#include "game/sprites/image_constants_sprite_packages.h"
#include "game/sprites/sprite_package_records.h"
#include "game/ui/game_memory.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <cstddef>
#include <string>

namespace korvend::sprites {
namespace {

constexpr uint32_t kIdTableHeap = 5;

uint32_t Word(uint32_t address) { return *GuestRecord<be_u32>(address); }

std::string PackName(const SpritePackageSlot& record) { return std::string(record.pack_name); }

// The pack's own ids, or a table of generated ones in heap 5 that the
// caller frees (FreeGeneratedIds); 0 when that table cannot be had.
uint32_t PackIds(const SpritePackageSlot& record, uint32_t count) {
  uint32_t pack = record.texture_pack;
  // The pack's own table lies inside the pack, at the offset held in its third word. The words
  // read correctly only after FixupSpritePack has converted the header.
  if (Word(pack) == draw::kPackMagicV13) return pack + Word(pack + 8);
  uint32_t ids = core::AllocFromHeap(kIdTableHeap, 4 * count, kSpriteTextureIdsOwnerTag.address(), 0);
  if (ids == 0) return 0;
  // Texture 5 of slot 3 gets id 0x02030005.
  for (uint32_t k = 0; k < count; ++k) *GuestRecord<be_u32>(ids + 4 * k) = SpritePackTextureId(record.number, k);
  return ids;
}

// Repeats the magic test of PackIds to tell who owns the table: ids inside the pack were never a
// heap block of their own. The slot must therefore still hold the same pack as when the ids were
// fetched.
void FreeGeneratedIds(const SpritePackageSlot& record, uint32_t ids) {
  if (ids != 0 && Word(record.texture_pack) != draw::kPackMagicV13) core::FreeToHeap(kIdTableHeap, ids);
}

// The texture-name table of the pack's `count` textures into +296/+300; on
// failure the slot keeps no textures (count and table 0).
bool AllocTextureNames(SpritePackageSlot& record, uint32_t count) {
  record.texture_count = count;
  // An earlier table is overwritten, not freed, so the slot must have been through
  // FreeSpritePackageTextures if it had one.
  record.texture_names = 0;
  if (count == 0) return false;
  uint32_t names = ui::AllocGameMemoryZeroed(static_cast<int32_t>(4 * count), kSpriteTextureNamesOwnerTag.address());
  if (names == 0) {
    VELA_LOG("sprites", spdlog::level::err, "sprite package {} (\"{}\"): no memory for {} texture names",
             int32_t{record.number}, PackName(record), count);
    record.texture_count = 0;
    return false;
  }
  record.texture_names = names;
  return true;
}

// Gives 0 for a missing list, an index past its end or an empty entry, so a texture that was not
// created ends up with name 0 instead of a bad read.
uint32_t TextureNameOf(const SpritePackageSlot& record, uint32_t k) {
  uint32_t list = record.texture_list;
  if (list == 0 || k >= draw::PackTextureListLength(list)) return 0;
  uint32_t texture = Word(list + 4 * k);
  return texture != 0 ? Word(texture + 12) : 0;
}

}  // namespace

bool FixupSpritePack(uint32_t slot) {
  SpritePackageSlot& record = SpritePackageSlotAt(slot);
  uint32_t pack = record.texture_pack;
  if (pack == 0) return false;
  // The check has to come before the conversion, which rewrites the pack in place by following the
  // pack's own contents.
  std::string error = draw::CheckTexturePackWithIds(pack, data::GetLoadRequestSize(SpritePackRequest(slot)));
  if (!error.empty()) {
    VELA_LOG("sprites", spdlog::level::err, "sprite package {}: texture pack \"{}\" refused: {}",
             int32_t{record.number}, PackName(record), error);
    // With the address gone, CreateNextPackTexture finishes at its first test.
    record.texture_pack = 0;
    return false;
  }
  data::WarnIfBlankLoad(SpritePackRequest(slot), "sprites", "the sprite pack", "it holds no textures");
  draw::FixupTexturePack(pack);
  if (Word(pack) == draw::kPackMagicV13) {
    uint32_t ids = pack + Word(pack + 8);
    uint32_t count = Word(pack + 4);
    for (uint32_t k = 0; k < count; ++k) {
      be_u32& id = *GuestRecord<be_u32>(ids + 4 * k);
      // Stored bytes 78 56 34 12 read as 0x78563412 and are written back as 12 34 56 78, so later
      // big-endian reads give 0x12345678.
      id = __builtin_bswap32(id);
    }
  }
  return true;
}

uint32_t ParseSpritePackage(uint32_t slot) {
  SpritePackageSlot& record = SpritePackageSlotAt(slot);
  if (!FixupSpritePack(slot)) {
    record.texture_count = 0;
    record.texture_names = 0;
    return 1;
  }
  uint32_t count = draw::PackEntryCount(record.texture_pack);
  if (!AllocTextureNames(record, count)) return 1;
  uint32_t ids = PackIds(record, count);
  if (ids == 0) {
    VELA_LOG("sprites", spdlog::level::err, "sprite package {}: no memory for {} texture ids", int32_t{record.number},
             count);
  } else {
    draw::CreatePackTextures(record.texture_pack, slot + offsetof(SpritePackageSlot, texture_list), ids);
    FreeGeneratedIds(record, ids);
  }
  for (uint32_t k = 0; k < count; ++k) {
    *GuestRecord<be_u32>(record.texture_names + 4 * k) = TextureNameOf(record, k);
  }
  return 1;
}

// The step counter must be 0 before the first call, which also allocates the name table. A pack of
// three textures returns 1, 1, 0 and leaves the counter at 3; a further call fails the range test
// and returns 0.
uint32_t CreateNextPackTexture(uint32_t slot) {
  SpritePackageSlot& record = SpritePackageSlotAt(slot);
  if (record.texture_pack == 0) return 0;
  uint32_t count = draw::PackEntryCount(record.texture_pack);
  int32_t k = record.step_counter;
  if (k == 0 && !AllocTextureNames(record, count)) return 0;
  if (record.texture_names == 0 || k < 0 || static_cast<uint32_t>(k) >= count) return 0;
  // A generated table is built and freed within the same call, so no heap block has to be tracked
  // between frames.
  uint32_t ids = PackIds(record, count);
  if (ids != 0) {
    draw::CreatePackTexture(record.texture_pack, slot + offsetof(SpritePackageSlot, texture_list), ids, k);
    FreeGeneratedIds(record, ids);
  }
  *GuestRecord<be_u32>(record.texture_names + 4 * static_cast<uint32_t>(k)) =
      TextureNameOf(record, static_cast<uint32_t>(k));
  // Advances even when no ids could be had, so a failed texture cannot hold up the rest.
  record.step_counter = k + 1;
  return static_cast<uint32_t>(k + 1) < count ? 1 : 0;
}

uint32_t FreeSpritePackageTextures(uint32_t slot) {
  SpritePackageSlot& record = SpritePackageSlotAt(slot);
  draw::FreePackTextures(record.texture_list);
  // Both addresses are cleared so that SpriteSlotTextureNames cannot hand out a freed table.
  // Queued records carry their own copy of the table's address, so a release must not fall between
  // queueing and drawing.
  record.texture_list = 0;
  if (record.texture_names != 0) core::FreeGameMemory(record.texture_names);
  record.texture_names = 0;
  return 1;
}

}  // namespace korvend::sprites
