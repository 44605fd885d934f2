/*
 * Resolves an image id to its bank entry, its size or its texture record. An id splits into a bank
 * and an index, and LoadedBank checks the bank part before the slot is touched. Absent banks,
 * entries and textures come back as 0, so callers can pass ids of banks that are not loaded.
 */
#include "game/core/float_truncation.h"
#include "game/draw/asset_slots.h"
#include "game/draw/draw_item.h"
#include "game/draw/texture_pack.h"

namespace korvend::draw {
namespace {

// The bank's block when the bank exists and is loaded, else null.
const BankHeader* LoadedBank(uint32_t id) {
  uint32_t bank = ImageIdBank(id);
  // Must come before AssetSlotAt, since the bank number comes straight from the id.
  if (bank >= kAssetSlotCount) return nullptr;
  uint32_t block = AssetSlotAt(bank).block;
  return block != 0 ? GuestRecord<BankHeader>(block) : nullptr;
}

// Entry `index` of the bank's texture list, or 0 past its length.
uint32_t BankTexture(uint32_t bank, uint32_t index) {
  // Takes the bank number unchecked; GetImageTexture has passed it through LoadedBank first.
  uint32_t list = AssetSlotAt(bank).textures;
  if (list == 0 || index >= PackTextureListLength(list)) return 0;
  return *GuestRecord<be_u32>(list + 4 * index);
}

}  // namespace

uint32_t GetImageBankEntry(uint32_t id) {
  const BankHeader* header = LoadedBank(id);
  // With 3 entries, indices 0 to 2 are valid and 3 gives 0.
  if (header == nullptr || ImageIdIndex(id) >= header->entry_count) return 0;
  return header->entries + ImageIdIndex(id) * static_cast<uint32_t>(sizeof(ImageEntry));
}

int32_t GetImageEntryWidth(uint32_t id) {
  uint32_t entry = GetImageBankEntry(id);
  return entry != 0 ? core::TruncateSaturating<int32_t>(GuestRecord<ImageEntry>(entry)->width) : 0;
}

int32_t GetImageEntryHeight(uint32_t id) {
  uint32_t entry = GetImageBankEntry(id);
  return entry != 0 ? core::TruncateSaturating<int32_t>(GuestRecord<ImageEntry>(entry)->height) : 0;
}

uint32_t GetImageTexture(uint32_t id) {
  const BankHeader* header = LoadedBank(id);
  if (header == nullptr) return 0;
  uint32_t bank = ImageIdBank(id);
  // With a texture bit set, the index selects from the bank's texture list directly; otherwise it
  // selects an image entry, whose texture field is the list index.
  if ((id & kImageIdTextureBits) != 0) return BankTexture(bank, ImageIdIndex(id));
  uint32_t entry = GetImageBankEntry(id);
  return entry != 0 ? BankTexture(bank, GuestRecord<ImageEntry>(entry)->texture) : 0;
}

}  // namespace korvend::draw
