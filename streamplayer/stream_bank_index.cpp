/*
 * Turns a bank slot and an entry number into a place in a file, using the index record that the
 * slot's table word points to. FindStreamBankEntry validates the pair, then adds up the sizes of
 * the entries before the wanted one, so its cost grows with the entry number.
 * LookupStreamBankEntry does the same under the library lock, while the other functions rely on
 * their caller for locking.
 */
#include "streamplayer/stream_bank_index.h"

#include "generated/default/guest_pointer.h"
#include "streamplayer/reading_globals.h"
#include "streamplayer/reading_texts.h"
#include "streamplayer/stream_library_core.h"

namespace korvend::streamplayer {
namespace {

constexpr uint32_t kNameSize = 256;

int32_t Fail(const GuestGlobalBase& text) {
  SetStreamErrorText(text.address());
  return -3;
}

// An out address of 0 means the caller does not want that value.
void Store(uint32_t out, int32_t value) {
  if (out != 0u) *GuestRecord<be_i32>(out) = value;
}

uint32_t SignedSectors(uint32_t bytes) { return static_cast<uint32_t>(SectorsOf(static_cast<int32_t>(bytes))); }

}  // namespace

// Checks only the slot's range and that the record is not null; the record's content is not looked
// at.
int32_t ValidateStreamBankSlot(int32_t slot, uint32_t record) {
  if (slot < 0 || slot >= static_cast<int32_t>(kBankSlots)) return Fail(kTextSlotOutOfRange);
  if (record == 0u) return Fail(kTextNullBankRecord);
  return 0;
}

int32_t ValidateStreamBankEntry(int32_t slot, int32_t entry) {
  if (slot < 0 || slot >= static_cast<int32_t>(kBankSlots) || gReadingLayer->bank_table[static_cast<uint32_t>(slot)] == 0u) {
    return Fail(kTextBadBankSlot);
  }
  const StreamBankIndex& bank = *GuestRecord<StreamBankIndex>(gReadingLayer->bank_table[static_cast<uint32_t>(slot)]);
  const int32_t count = static_cast<int32_t>(uint32_t{bank.entry_count});
  // Also refuses a bank whose load has just begun: its record is already in the table, but its
  // count stays 0 until the header is parsed.
  if (count <= 0) return Fail(kTextBankWithoutEntries);
  if (entry < 0 || entry >= count) return Fail(kTextBadEntryNumber);
  return 0;
}

int32_t FindStreamBankEntry(int32_t slot, int32_t entry, uint32_t name, uint32_t open_param_out,
                            uint32_t first_sector_out, uint32_t sector_count_out, uint32_t byte_size_out) {
  if (ValidateStreamBankEntry(slot, entry) < 0) {
    // A refused lookup still sets each requested out, so no caller reads stale values.
    if (name != 0u) *GuestRecord<char>(name) = '\0';
    Store(open_param_out, 0);
    Store(first_sector_out, -1);
    Store(sector_count_out, -1);
    Store(byte_size_out, -1);
    return -3;
  }
  const uint32_t record = gReadingLayer->bank_table[static_cast<uint32_t>(slot)];
  const StreamBankIndex& bank = *GuestRecord<StreamBankIndex>(record);
  const auto k = static_cast<uint32_t>(entry);
  uint32_t start = 0;
  uint32_t sectors = 0;
  uint32_t bytes = 0;
  // Kind 1 keeps each entry's byte size in 32 bits, with the data's byte offset in the word just
  // before the table.
  if (bank.table_kind == 1) {
    const be_u32* sizes = GuestRecord<be_u32>(record + kBankKind1Table);
    start = SignedSectors(*GuestRecord<be_u32>(record + kBankKind1Table - 4));
    for (uint32_t i = 0; i < k; ++i) start += SignedSectors(sizes[i]);
    bytes = sizes[k];
    sectors = SignedSectors(bytes);
  } else {
    // Kind 0 keeps only 16-bit sector counts: with data start 1 and counts 3, 2, 5, entry 2 starts
    // at 1 + 3 + 2 = 6 and is 5 sectors long. Its byte size is therefore a whole number of
    // sectors.
    const be_u16* counts = GuestRecord<be_u16>(record + kBankKind0Table);
    start = bank.data_start_high;
    for (uint32_t i = 0; i < k; ++i) start += counts[i];
    sectors = counts[k];
    bytes = sectors * kSectorBytes;
  }
  Store(sector_count_out, static_cast<int32_t>(sectors));
  Store(byte_size_out, static_cast<int32_t>(bytes));
  if (name != 0u) CopyBoundedString(name, kNameSize, record + 16, kNameSize);
  Store(open_param_out, static_cast<int32_t>(uint32_t{bank.open_param}));
  // The base sector makes the result relative to the file, which matters for a bank that lies
  // inside another: start 6 with base 100 gives 106.
  Store(first_sector_out, static_cast<int32_t>(start + static_cast<uint32_t>(int32_t{bank.base_sector})));
  return 0;
}

int32_t LookupStreamBankEntry(int32_t slot, int32_t entry, uint32_t name, uint32_t open_param_out,
                              uint32_t first_sector_out, uint32_t sector_count_out) {
  LockStreamLibrary();
  const int32_t result =
      FindStreamBankEntry(slot, entry, name, open_param_out, first_sector_out, sector_count_out, 0);
  UnlockStreamLibrary();
  return result;
}

}  // namespace korvend::streamplayer
