#pragma once
// The 13 image banks and the static module that holds them with the draw
// layers. A bank is one little-endian file: a header with three tables and
// 40-byte image entries, followed by a texture pack. The first acquisition
// of a bank starts its load, the last release frees its block and textures.

#include "game/data/load_request.h"
#include "game/draw/draw_layer_pool.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::draw {

inline constexpr uint32_t kAssetSlotCount = 13;
inline constexpr uint32_t kDrawAssetModuleAddress = 0x84AE8EC0;

struct AssetSlot {
  be_u32 unused;
  be_u32 bank;   // 0..12, part of the bank's texture ids
  be_u32 block;  // BankBlock in heap slot 4, 0 while not loaded
  be_u32 pack;   // texture pack inside the loaded data, only during its callback
  be_u32 textures;  // zero-terminated list of PackTexture records, in pack order
  be_i32 references;
  data::LoadRequest request;
  uint8_t loading;  // 1 from the first acquisition until the load is handled
  uint8_t pad_113[3];
};
KORVEND_RECORD_SIZE(AssetSlot, 116);
KORVEND_FIELD_AT(AssetSlot, bank, 4);
KORVEND_FIELD_AT(AssetSlot, block, 8);
KORVEND_FIELD_AT(AssetSlot, pack, 12);
KORVEND_FIELD_AT(AssetSlot, textures, 16);
KORVEND_FIELD_AT(AssetSlot, references, 20);
KORVEND_FIELD_AT(AssetSlot, request, 24);
KORVEND_FIELD_AT(AssetSlot, loading, 112);

// The head of a bank file and of its BankBlock. On disc every word is
// little-endian and the four table words are offsets from the file's start;
// in the block they are native and guest addresses.
struct BankHeader {
  be_u32 word0;
  be_u32 size;           // bytes of the bank part; the texture pack starts here
  be_u32 texture_count;  // textures of the pack
  be_u32 entry_count;    // image entries
  be_u32 entries;        // ImageEntry array
  be_u32 texture_offsets;  // texture_count words
  be_u32 entry_offsets;    // entry_count words
  be_u32 entry_words;      // entry_count words
};
KORVEND_RECORD_SIZE(BankHeader, 32);
KORVEND_FIELD_AT(BankHeader, size, 4);
KORVEND_FIELD_AT(BankHeader, texture_count, 8);
KORVEND_FIELD_AT(BankHeader, entry_count, 12);
KORVEND_FIELD_AT(BankHeader, entries, 16);
KORVEND_FIELD_AT(BankHeader, texture_offsets, 20);
KORVEND_FIELD_AT(BankHeader, entry_offsets, 24);
KORVEND_FIELD_AT(BankHeader, entry_words, 28);

// A sub-rectangle of one of the bank's textures.
struct ImageEntry {
  be_u32 texture;  // index into the bank's texture list
  be_u32 word4;
  be_f32 values[4];  // read by other modules through GetImageBankEntry
  be_f32 x;
  be_f32 y;
  be_f32 width;
  be_f32 height;
};
KORVEND_RECORD_SIZE(ImageEntry, 40);
KORVEND_FIELD_AT(ImageEntry, texture, 0);
KORVEND_FIELD_AT(ImageEntry, values, 8);
KORVEND_FIELD_AT(ImageEntry, x, 24);
KORVEND_FIELD_AT(ImageEntry, y, 28);
KORVEND_FIELD_AT(ImageEntry, width, 32);
KORVEND_FIELD_AT(ImageEntry, height, 36);

struct DrawAssetModule {
  AssetSlot slots[kAssetSlotCount];
  DrawLayer layers[kDrawLayerCount];
  be_u32 unused_5232;
  be_u32 directory_request;  // LoadRequest of the directory file
  be_f32 shared_factor;
  be_f32 shared_factor_copy;
  be_u32 unused_5248;
  be_u32 aux_target_1;  // render-target table entry 12
  be_u32 aux_target_2;  // render-target table entry 13
  be_u32 unused_5260;
};
KORVEND_RECORD_SIZE(DrawAssetModule, 5264);
KORVEND_FIELD_AT(DrawAssetModule, slots, 0);
KORVEND_FIELD_AT(DrawAssetModule, layers, 1508);
KORVEND_FIELD_AT(DrawAssetModule, directory_request, 5236);
KORVEND_FIELD_AT(DrawAssetModule, shared_factor, 5240);
KORVEND_FIELD_AT(DrawAssetModule, shared_factor_copy, 5244);
KORVEND_FIELD_AT(DrawAssetModule, aux_target_1, 5252);
KORVEND_FIELD_AT(DrawAssetModule, aux_target_2, 5256);
static_assert(kDrawAssetModuleAddress + sizeof(DrawAssetModule) == kDrawLayerEntryPoolAddress,
              "the layer entry pool follows the module");
static_assert(kDrawAssetModuleAddress + 5240 == 0x84AEA338, "SharedFactor's pinned word");

extern GuestGlobal<DrawAssetModule> gDrawAssetModule;

AssetSlot& AssetSlotAt(uint32_t bank);

// Take a reference on bank n (0..12); the first one starts the load.
void AcquireAssetSlot(uint32_t bank);
// Drop a reference; the last one cancels the load and frees block and textures.
void ReleaseAssetSlot(uint32_t bank);
// 1 while the bank's load is outstanding; 0 for a bank outside 0..12.
uint8_t IsAssetSlotLoading(uint32_t bank);

// The loader's callbacks of a bank's request; the context is the slot.
uint32_t OnAssetSlotLoaded(uint32_t data, uint32_t slot);
uint32_t OnAssetSlotDone(uint32_t data, uint32_t slot);

// The ImageEntry of a packed id, or 0 for bank 13+, a bank that is not
// loaded or an index past its entry count.
uint32_t GetImageBankEntry(uint32_t id);
// The entry's width / height truncated toward zero; 0 when there is no entry.
int32_t GetImageEntryWidth(uint32_t id);
int32_t GetImageEntryHeight(uint32_t id);
// The PackTexture record an id draws from: the entry's texture for an image
// entry, the indexed texture for a whole-texture id; 0 when there is none.
uint32_t GetImageTexture(uint32_t id);

}  // namespace korvend::draw
