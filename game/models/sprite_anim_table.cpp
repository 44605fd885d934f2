/*
 * Brings the sprite-animation file into a holder and makes it usable in place.
 * AcquireSpriteAnimTable submits the load, SpriteAnimTableLoaded checks the raw bytes on
 * completion, and FixupSpriteAnimTable reverses words and turns offsets into addresses. The
 * conversion must run once per loaded file: a second pass would reverse the words back and add the
 * base again. The holder's data word and loading byte decide whether an acquisition loads or
 * counts.
 */
#include "game/models/sprite_anim_table.h"

#include "game/data/load_request.h"
#include "game/models/image_constants_models_draw.h"
#include "game/models/sprite_anim_check.h"
#include "game/models/sprite_anim_records.h"
#include "game/settings/user_settings_io.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "platform/runtime/logging.h"

#include <cstddef>

namespace korvend::models {
namespace {

constexpr uint32_t kSpriteAnimHeap = 4;

SpriteAnimTable& HolderAt(uint32_t holder) { return *GuestRecord<SpriteAnimTable>(holder); }
uint32_t RequestOf(uint32_t holder) { return holder + offsetof(SpriteAnimTable, request); }

void ReverseWord(uint32_t address) {
  be_u32& word = *GuestRecord<be_u32>(address);
  word = ByteSwap(word.get());
}

void FixupChannels(uint32_t channels, uint32_t base) {
  for (uint32_t c = 0; c < kSpriteAnimChannelCount; ++c) {
    const uint32_t channel = channels + c * static_cast<uint32_t>(sizeof(SpriteAnimChannel));
    settings::SwapWordPairBytes(channel);
    SpriteAnimChannel& record = *GuestRecord<SpriteAnimChannel>(channel);
    // An offset of 0 means no keys and must stay 0; adding the base would make it point at the
    // start of the file.
    if (record.keys != 0u) record.keys = record.keys + base;
    settings::ConvertRecordArray(channel);
  }
}

}  // namespace

// After a failed start both data and loading are still 0, so the next acquisition submits again
// instead of counting a reference.
uint32_t AcquireSpriteAnimTable(uint32_t holder) {
  SpriteAnimTable& table = HolderAt(holder);
  if (table.data != 0u || table.loading != 0) {
    table.references = table.references + 1;
    return 1;
  }
  const uint32_t request = RequestOf(holder);
  const uint32_t name = (*kSpriteAnimFileNameWord)[0];
  if (!data::SubmitLoadRequest(request, name, kSpriteAnimHeap)) {
    // Nothing will convert the file: waiting for it would never end.
    VELA_LOG("models", spdlog::level::err, "sprite-animation file \"{}\": its load could not start",
             ReadGuestString(name));
    return 1;
  }
  data::SetLoadRequestCallback(request, data::kLoadCallbackCompletion, GuestAddressOf<&SpriteAnimTableLoaded>(),
                               holder);
  table.loading = 1;
  return 1;
}

uint32_t SpriteAnimTableLoaded(uint32_t data, uint32_t holder) {
  SpriteAnimTable& table = HolderAt(holder);
  const uint32_t size = data::GetLoadRequestSize(RequestOf(holder));
  const SpriteAnimCheckResult check = CheckSpriteAnimTable(data, size);
  if (check.Passed()) {
    data::WarnIfBlankLoad(RequestOf(holder), "models", "the sprite-animation file", "it has no entries");
    FixupSpriteAnimTable(holder, data);
    return 0;
  }
  VELA_LOG("models", spdlog::level::err, "sprite-animation file refused ({}, entry {}, offset {}): {}; it has no entries",
           SpriteAnimCheckName(check.check), check.entry, check.offset, check.detail);
  // A refused file that has data still counts as loaded: later acquisitions add references instead
  // of loading it again, and the count of 0 keeps BindSpriteAnim from reaching its entries.
  table.data = data;
  table.entry_count = 0;
  table.loading = 0;
  return 0;
}

void FixupSpriteAnimTable(uint32_t holder, uint32_t data) {
  SpriteAnimTable& table = HolderAt(holder);
  table.data = data;
  table.entry_count = 0;
  if (data == 0) return;
  // Zero reads the same in either byte order, so the end of the list can be tested before the word
  // is converted. An offset of 0x40 in a file at 0x1000 becomes the address 0x1040.
  for (uint32_t word = data; *GuestRecord<be_u32>(word) != 0u; word += 4) {
    be_u32& slot = *GuestRecord<be_u32>(word);
    const uint32_t entry = ByteSwap(slot.get()) + data;
    slot = entry;
    // The words must be reversed before the base is added to the two table offsets below, and
    // FixupChannels needs the finished channel address.
    FixupSpriteAnimEntry(entry);
    SpriteAnimEntry& record = *GuestRecord<SpriteAnimEntry>(entry);
    record.channels = record.channels + data;
    record.second_table = record.second_table + data;
    FixupChannels(record.channels, data);
    table.entry_count = table.entry_count + 1;
  }
  // Cleared last, so the loading byte drops when the entries and their count are complete.
  table.loading = 0;
}

// Integers, floats and offsets are all 4 bytes wide, so one loop serves the whole record without
// regard to type.
void FixupSpriteAnimEntry(uint32_t entry) {
  for (uint32_t w = 0; w < kSpriteAnimEntryWords; ++w) ReverseWord(entry + 4 * w);
}

}  // namespace korvend::models
