/*
 * Loads image banks on demand into a fixed array of reference-counted slots. The first
 * AcquireAssetSlot submits a load request and returns at once; the completion callback later
 * checks the file, copies its block to another heap, creates the textures and clears `loading`,
 * which callers poll through IsAssetSlotLoading. A load that fails ends in AbandonLoad, which also
 * clears `loading` but leaves the reference for the holder to release. The last ReleaseAssetSlot
 * cancels the request and frees the block and textures.
 */
#include "game/draw/asset_slots.h"

#include "game/data/text_format.h"
#include "game/draw/bank_file.h"
#include "game/draw/image_constants_banks.h"
#include "game/draw/texture_pack.h"
#include "game/memory/memory_api.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cstring>

namespace korvend::draw {

GuestGlobal<DrawAssetModule> gDrawAssetModule{"DrawAssetModule", PinnedAt{kDrawAssetModuleAddress}};

namespace {

constexpr uint32_t kBankLoadHeap = 5;
constexpr uint32_t kBankBlockHeap = 4;
constexpr uint32_t kBankIdsHeap = 5;
constexpr uint32_t kLoadNameSize = 512;

uint32_t SlotAddress(uint32_t bank) { return gDrawAssetModule.address() + bank * static_cast<uint32_t>(sizeof(AssetSlot)); }
uint32_t RequestOf(uint32_t slot) { return slot + offsetof(AssetSlot, request); }

bool CheckBank(uint32_t bank, const char* operation) {
  if (bank < kAssetSlotCount) return true;
  VELA_LOG("data", spdlog::level::err, "{}: image bank {} does not exist (0..12)", operation, bank);
  return false;
}

// The slot as after a load that never arrived: not loaded, not loading, its
// request cancelled, its reference kept. Callers stop waiting.
uint32_t AbandonLoad(uint32_t slot, const std::string& reason) {
  AssetSlot& record = *GuestRecord<AssetSlot>(slot);
  VELA_LOG("data", spdlog::level::err, "image bank {} not loaded: {}", uint32_t{record.bank}, reason);
  record.loading = 0;
  data::CancelLoadRequest(RequestOf(slot), 0);
  return 0;
}

// Returns 0 both for an empty bank and for a failed allocation; the caller tells them apart by the
// texture count.
uint32_t MakeBankIds(const AssetSlot& slot, uint32_t count) {
  if (count == 0) return 0;
  uint32_t ids = core::AllocFromHeap(kBankIdsHeap, 4 * count, kBankIdsOwnerTag.address(), 0);
  if (ids == 0) return 0;
  be_u32* words = GuestRecord<be_u32>(ids);
  // Top bit set, bank from bit 16, index below: texture 5 of bank 3 gets 0x80030005. An index of
  // 65536 or more would run into the bank bits.
  for (uint32_t i = 0; i < count; ++i) words[i] = 0x80000000u | (uint32_t{slot.bank} << 16) | i;
  return ids;
}

// The bank header's texture count is the list's length; a pack with more
// entries would read ids past the array, so only that many are created.
void CreateBankTextures(uint32_t slot, uint32_t texture_count, uint32_t ids) {
  AssetSlot& record = *GuestRecord<AssetSlot>(slot);
  FixupTexturePack(record.pack);
  uint32_t entries = PackEntryCount(record.pack);
  if (entries != texture_count) {
    VELA_LOG("data", spdlog::level::warn, "image bank {}: its pack holds {} textures, its header counts {}",
             uint32_t{record.bank}, entries, texture_count);
  }
  uint32_t created = std::min(entries, texture_count);
  if (!CreatePackTexturesInto(record.pack, slot + offsetof(AssetSlot, textures), ids, created, texture_count)) {
    VELA_LOG("data", spdlog::level::err, "image bank {}: no texture list, its images have no textures",
             uint32_t{record.bank});
  }
}

}  // namespace

AssetSlot& AssetSlotAt(uint32_t bank) { return *GuestRecord<AssetSlot>(SlotAddress(bank)); }

void AcquireAssetSlot(uint32_t bank) {
  if (!CheckBank(bank, "AcquireAssetSlot")) return;
  uint32_t slot = SlotAddress(bank);
  AssetSlot& record = AssetSlotAt(bank);
  // An abandoned load keeps its count too, so the bank is requested again only after the count has
  // gone back to 0.
  if (record.references > 0) {
    record.references = record.references + 1;
    return;
  }
  record.references = 1;
  GuestStackScratch name(kLoadNameSize);
  // File names sit in 16-byte entries, so bank 2's name starts 32 bytes into the table.
  data::FormatToBuffer(name.address(), kLoadNameSize, kBankFileFormat.address(),
                       data::FormatArg::String(kBankFileNames.address() + bank * 16));
  // Set before submitting, so that a refusal, which goes through AbandonLoad, clears it again.
  record.loading = 1;
  uint32_t request = RequestOf(slot);
  if (!data::SubmitLoadRequest(request, name.address(), kBankLoadHeap)) {
    AbandonLoad(slot, "the loader refused \"" + std::string(ReadGuestString(name.address())) + "\"");
    return;
  }
  // The slot's address is passed as the callback argument, which is how the handlers below find
  // their record.
  data::SetLoadRequestCallback(request, data::kLoadCallbackCompletion, GuestAddressOf<&OnAssetSlotLoaded>(), slot);
  data::SetLoadRequestCallback(request, data::kLoadCallbackAbort, GuestAddressOf<&OnAssetSlotDone>(), slot);
}

void ReleaseAssetSlot(uint32_t bank) {
  if (!CheckBank(bank, "ReleaseAssetSlot")) return;
  uint32_t slot = SlotAddress(bank);
  AssetSlot& record = AssetSlotAt(bank);
  record.references = record.references - 1;
  // Other holders still use the bank; only the last release goes on to free anything.
  if (record.references > 0) return;
  record.references = 0;
  data::CancelLoadRequest(RequestOf(slot), 0);
  if (record.block != 0) {
    core::FreeToHeap(kBankBlockHeap, record.block);
    record.block = 0;
  }
  record.pack = 0;
  FreePackTextures(record.textures);
  record.textures = 0;
}

// A 0 does not prove the bank is usable: a failed load and a bank number out of range return it as
// well.
uint8_t IsAssetSlotLoading(uint32_t bank) { return bank < kAssetSlotCount ? AssetSlotAt(bank).loading : 0; }

uint32_t OnAssetSlotLoaded(uint32_t data, uint32_t slot) {
  AssetSlot& record = *GuestRecord<AssetSlot>(slot);
  std::string error = CheckBankFile(data, data::GetLoadRequestSize(RequestOf(slot)));
  if (!error.empty()) return AbandonLoad(slot, "file refused: " + error);
  // Comes after the check, which sees the bytes as loaded, and before `size` is read, which needs
  // the swapped header.
  SwapBankHeader(data);
  uint32_t size = GuestRecord<BankHeader>(data)->size;
  uint32_t block = core::AllocFromHeap(kBankBlockHeap, size, kBankBlockOwnerTag.address(), 0);
  if (block == 0) return AbandonLoad(slot, "no memory for its " + std::to_string(size) + "-byte block");
  // The copy takes the swapped header along, so it must not be swapped a second time; the fix-up
  // then runs on the copy, not on the loaded data.
  std::memcpy(GuestRecord<uint8_t>(block), GuestRecord<uint8_t>(data), size);
  FixupBankBlock(block);
  uint32_t texture_count = GuestRecord<BankHeader>(block)->texture_count;
  uint32_t ids = MakeBankIds(record, texture_count);
  if (texture_count != 0 && ids == 0) {
    // The block is not in the record yet, so neither AbandonLoad nor a later release would free
    // it.
    core::FreeToHeap(kBankBlockHeap, block);
    return AbandonLoad(slot, "no memory for its " + std::to_string(texture_count) + " texture ids");
  }
  record.block = block;
  // The pack is not copied: it stays in the loaded data right behind the block. With data at
  // 0x1000 and a size of 0x200 it starts at 0x1200.
  record.pack = data + size;
  CreateBankTextures(slot, texture_count, ids);
  if (ids != 0) core::FreeToHeap(kBankIdsHeap, ids);
  // Cleared only once block, pack and textures are set, so a caller that stops waiting finds them
  // filled in.
  record.loading = 0;
  data::CancelLoadRequest(RequestOf(slot), 0);
  return 0;
}

// Registered for the abort event: it ends the wait and leaves the slot's other fields alone.
uint32_t OnAssetSlotDone(uint32_t /*data*/, uint32_t slot) {
  GuestRecord<AssetSlot>(slot)->loading = 0;
  return 0;
}

}  // namespace korvend::draw
