/*
 * Loads a bank's index as a state machine driven by polling. BeginStreamBankLoad resets the shared
 * load state, puts the record in the slot table and opens a sector reader, but reads nothing yet.
 * Each StepStreamBankLoad looks at that reader: an idle one gets its first read, and a finished
 * one has its buffer parsed and the next read started. EndStreamBankLoad closes the reader once
 * the count is reached or parsing fails. The status, slot and reader live in gReadingLayer and the
 * buffer in gBankLoadBuffer, so a second load cannot run beside the first.
 */
#include "streamplayer/stream_bank_loader.h"

#include "generated/default/guest_thread.h"
#include "streamplayer/read_requests.h"
#include "streamplayer/reading_globals.h"
#include "streamplayer/reading_texts.h"
#include "streamplayer/sector_readers.h"
#include "streamplayer/stream_bank_index.h"
#include "streamplayer/stream_library_core.h"

#include <algorithm>
#include <cstring>

namespace korvend::streamplayer {
namespace {

constexpr uint32_t kNameSize = 256;
constexpr uint32_t kNone = 0xFFFFFFFF;
// Bounds the entry count and, for kind 0, the sectors of one entry, since both are stored in 16
// bits.
constexpr int32_t kMaxEntries = 65535;
constexpr uint32_t kWordsPerSector = kSectorBytes / 4;

// An entry whose record is 0 is free.
struct RecordCapacity {
  be_u32 record;
  be_u32 bytes;
};
GuestGlobal<std::array<RecordCapacity, kBankSlots>> gRecordCapacities{"StreamBankRecordCapacities"};

ReadingLayerState& Layer() { return *gReadingLayer; }

int32_t Refuse(const GuestGlobalBase& text, int32_t result) {
  SetStreamErrorText(text.address());
  return result;
}

// A refusal of BeginStreamBankLoad after its reset: the load has failed.
int32_t FailBegin(int32_t result) {
  Layer().load_status = kLoadFailed;
  return result;
}

// A failure found by a poll: the load ends and stays failed.
int32_t FailStep(const GuestGlobalBase* text) {
  // A null text keeps the error that the failing call may have recorded itself.
  if (text != nullptr) SetStreamErrorText(text->address());
  Layer().load_status = kLoadFailed;
  // Ending the load does not touch load_status, so the failure set above stays visible to later
  // polls.
  EndStreamBankLoad();
  return kLoadFailed;
}

// Builds the word byte by byte, so neither the host's byte order nor the buffer's alignment
// matters: 00 08 00 00 gives 2048.
uint32_t LittleWord(const uint8_t* bytes, uint32_t offset) {
  return uint32_t{bytes[offset]} | uint32_t{bytes[offset + 1]} << 8 | uint32_t{bytes[offset + 2]} << 16 |
         uint32_t{bytes[offset + 3]} << 24;
}

// Counts from the start of the record, so the result compares directly with the registered
// capacity: 10 entries need 20 bytes past the table's offset for kind 0 and 40 for kind 1.
uint32_t TableBytes(int32_t kind, uint32_t count) {
  return kind == 1 ? kBankKind1Table + 4 * count : kBankKind0Table + 2 * count;
}

// Checks and stores the header in the first buffer; false after recording
// why it is refused.
const GuestGlobalBase* ParseHeader(uint32_t record, const uint8_t* buffer) {
  // Returns null when the header is accepted, otherwise the text of the refusal, which ParseBuffer
  // records through FailStep.
  StreamBankIndex& bank = *GuestRecord<StreamBankIndex>(record);
  if (std::memcmp(buffer, kStreamBankSignature->data(), 3) != 0) return &kTextLoadBadSignature;
  const int32_t count = static_cast<int32_t>(LittleWord(buffer, 4));
  // The count is read as signed, so a word of 0x80000000 or more turns negative and is refused as
  // well.
  if (count > kMaxEntries || count < 0) return &kTextLoadTooManyEntries;
  const auto count16 = static_cast<uint32_t>(count);
  // Must come before the count is stored and any entry is written, because ParseEntries does not
  // check the capacity again.
  if (TableBytes(bank.table_kind, count16) > StreamBankRecordCapacity(record)) return &kTextLoadRecordTooSmall;
  bank.entry_count16 = static_cast<uint16_t>(count16);
  bank.entry_count = count16;
  // For 3 entries, kind 1 gives 288 + 12 = 300, and kind 0 gives 284 + 6 = 290, cut down to 288, a
  // multiple of 4.
  bank.index_bytes = bank.table_kind == 1 ? 288 + 4 * count16 : (284 + 2 * count16) & ~3u;
  // Kind 1 keeps this byte offset and converts it at lookup; kind 0 keeps a 16-bit sector number,
  // so any remainder within a sector is dropped.
  const uint32_t data_offset = LittleWord(buffer, 8);
  if (bank.table_kind == 1) {
    *GuestRecord<be_u32>(record + 280) = data_offset;
  } else {
    bank.data_start_high = static_cast<uint16_t>(data_offset / kSectorBytes);
  }
  return nullptr;
}

// Stores the entries of one buffer from word `first` on; the load's status.
int32_t ParseEntries(uint32_t record, const uint8_t* buffer, uint32_t first, uint32_t words) {
  StreamBankIndex& bank = *GuestRecord<StreamBankIndex>(record);
  ReadingLayerState& layer = Layer();
  // An entry is two words and only the first, its size, is used, hence the step of 2.
  for (uint32_t i = first; i < words; i += 2) {
    const uint32_t size = LittleWord(buffer, 4 * i);
    // entries_parsed carries on from buffer to buffer, so it is the table index even when this
    // buffer starts in the middle of the bank.
    const auto at = static_cast<uint32_t>(int32_t{layer.entries_parsed});
    if (bank.table_kind == 1) {
      *GuestRecord<be_u32>(record + kBankKind1Table + 4 * at) = size;
    } else {
      const int32_t sectors = SectorsOf(static_cast<int32_t>(size));
      // The table holds 16 bits per entry here, so a larger count is refused instead of being cut
      // to a wrong length.
      if (sectors < 0 || sectors > kMaxEntries) return FailStep(&kTextLoadEntryTooLarge);
      *GuestRecord<be_u16>(record + kBankKind0Table + 2 * at) = static_cast<uint16_t>(sectors);
    }
    layer.entries_parsed = layer.entries_parsed + 1;
    // The load ends at the last entry, and whatever follows it in the buffer is ignored.
    if (layer.entries_parsed >= static_cast<int32_t>(uint32_t{bank.entry_count})) {
      layer.load_status = kLoadDone;
      EndStreamBankLoad();
      return kLoadDone;
    }
  }
  return kLoadRunning;
}

int32_t StartNextRead(uint32_t reader) {
  // Works on a copy, because a failure ends the load and sets the shared sector count to 0.
  const BankLoadBuffer words = *gBankLoadBuffer;
  if ((words.buffer & 3u) != 0u) return FailStep(&kTextLoadMisalignedBuffer);
  // Only a negative result fails; 0, as at the region's end, leaves the load running and the next
  // poll finds the reader finished.
  if (StartReaderRead(reader, words.sectors, words.buffer) < 0) return FailStep(nullptr);
  return kLoadRunning;
}

// The whole words the last read brought from inside the region: what it
// delivered, cut at the region's end (a file's last sector is only partly
// its own).
uint32_t DeliveredWords(uint32_t reader, int32_t asked) {
  const SectorReader& r = ReaderAt(reader);
  // Kept between 0 and the count asked for, so a stray done_count cannot lead the parser beyond
  // the buffer.
  const int32_t delivered = std::clamp<int32_t>(r.done_count, 0, asked);
  // The finished read has already moved the position past itself, so its start lies done_count
  // sectors back: position 4 with 1 delivered starts at sector 3.
  const uint64_t start = uint64_t(uint32_t(std::max<int32_t>(0, r.position - delivered))) * kSectorBytes;
  const uint64_t region = RequestAt(r.request).byte_size;
  // If the region ends 100 bytes after that start, only 100 bytes count, which is 25 words; a
  // start at or past the end gives 0.
  const uint64_t bytes = region > start ? std::min<uint64_t>(region - start, uint64_t(delivered) * kSectorBytes) : 0;
  return static_cast<uint32_t>(bytes / 4);
}

// A buffer has been filled: the header when none is read yet, then its
// entries. A read that brought less than asked means the region ended: only
// what it brought is parsed, and a bank whose count is not reached in it
// fails.
int32_t ParseBuffer(int32_t slot, uint32_t reader) {
  const uint32_t record = Layer().bank_table[static_cast<uint32_t>(slot)];
  StreamBankIndex& bank = *GuestRecord<StreamBankIndex>(record);
  const BankLoadBuffer words = *gBankLoadBuffer;
  const auto* buffer = GuestRecord<uint8_t>(words.buffer);
  const uint32_t limit = DeliveredWords(reader, words.sectors);
  const bool short_read = limit < static_cast<uint32_t>(words.sectors) * kWordsPerSector;
  // Entries sit on odd words, as the header fills words 0 to 2. In a buffer of an even number N of
  // words the last one starts at N - 1, so the next starts at N + 1, which is word 1 of the
  // following buffer.
  uint32_t first = 1;
  // A count of 0 means that the header is still to come; BeginStreamBankLoad sets it so.
  if (bank.entry_count == 0u) {
    if (limit < 3) return FailStep(&kTextLoadShortBank);
    if (const GuestGlobalBase* refused = ParseHeader(record, buffer)) return FailStep(refused);
    first = 3;
    if (bank.entry_count == 0u) {  // an empty bank is loaded once its header is
      Layer().load_status = kLoadDone;
      EndStreamBankLoad();
      return kLoadDone;
    }
  }
  const int32_t status = ParseEntries(record, buffer, first, limit);
  if (status != kLoadRunning) return status;
  // Tested after parsing, so a bank that reaches its count within a short last read still loads.
  if (short_read) return FailStep(&kTextLoadShortBank);
  // The next buffer is still to be parsed even when its read has already
  // finished: the load runs on (its reader's state 3 would read as loaded).
  if (StartNextRead(reader) != kLoadRunning) return kLoadFailed;
  Layer().load_status = kLoadRunning;
  return kLoadRunning;
}

}  // namespace

// Searches the whole table for the record before using a free entry, so a record is not listed
// twice. When the table is full nothing is stored, and BeginStreamBankLoad then refuses the record
// as unregistered.
void RegisterStreamBankRecord(uint32_t record, uint32_t bytes) {
  RecordCapacity* free_entry = nullptr;
  for (RecordCapacity& entry : *gRecordCapacities) {
    if (entry.record == record) {
      entry.bytes = bytes;
      if (bytes == 0u) entry.record = 0;
      return;
    }
    if (entry.record == 0u && free_entry == nullptr) free_entry = &entry;
  }
  if (free_entry != nullptr && bytes != 0u && record != 0u) *free_entry = RecordCapacity{be_u32{record}, be_u32{bytes}};
}

uint32_t StreamBankRecordCapacity(uint32_t record) {
  for (const RecordCapacity& entry : *gRecordCapacities) {
    // Free entries hold 0, so a null record has to be ruled out or it would match one of them.
    if (entry.record == record && record != 0u) return entry.bytes;
  }
  return 0;
}

// Loads a kind 0 bank that starts at sector 0 of its file, one sector at a time through the
// loader's own buffer. Sharing that buffer works because loads do not overlap.
int32_t LoadStreamBank(int32_t slot, uint32_t file_name, uint32_t open_param, uint32_t record) {
  LockStreamLibrary();
  const int32_t result = BeginStreamBankLoad(slot, 0, 0, file_name, open_param, 0, kOpenEndedSectors, record,
                                             gBankLoaderBuffer.address(), kSectorBytes, 0);
  UnlockStreamLibrary();
  return result;
}

int32_t BeginStreamBankLoad(int32_t slot, int32_t parent_slot, int32_t parent_entry, uint32_t file_name,
                            uint32_t open_param, int32_t base_sector, int32_t sector_count, uint32_t record,
                            uint32_t buffer, int32_t buffer_bytes, int32_t table_kind) {
  ReadingLayerState& layer = Layer();
  // Refused without FailBegin, since that would mark the running load as failed.
  if (layer.load_status == kLoadRunning) return Refuse(kTextLoadInProgress, -1);
  // A load whose reader failed leaves that reader open, so it is closed here before its address is
  // overwritten.
  if (layer.loader_reader != 0u) {
    CloseSectorReader(layer.loader_reader);
    layer.loader_reader = 0;
  }
  layer.load_status = kLoadIdle;
  layer.loading_slot = -1;
  if (buffer == 0u) return FailBegin(Refuse(kTextLoadNullBuffer, -3));
  if (buffer_bytes <= 0) return FailBegin(Refuse(kTextLoadBadBufferSize, -3));
  if (const int32_t valid = ValidateStreamBankSlot(slot, record); valid < 0) return FailBegin(valid);
  const uint32_t capacity = StreamBankRecordCapacity(record);
  if (capacity == 0u) return FailBegin(Refuse(kTextLoadRecordUnregistered, -3));
  if (capacity < kBankHeaderBytes) return FailBegin(Refuse(kTextLoadRecordTooSmall, -3));

  layer.loading_slot = slot;
  layer.load_status = kLoadRunning;
  // Clears the header only; the table behind it keeps its old content, which the count of 0 hides
  // from lookups.
  std::memset(GuestRecord<uint8_t>(record), 0, kBankHeaderBytes);
  layer.entries_parsed = 0;
  // Replaces whatever bank the slot held, even though the new one is not loaded yet.
  layer.bank_table[static_cast<uint32_t>(slot)] = record;
  StreamBankIndex& bank = *GuestRecord<StreamBankIndex>(record);
  const uint32_t record_name = record + 16;
  if (file_name != 0u) {
    // The request is given this copy of the name, so the caller's string is not what the reader
    // refers to.
    CopyBoundedString(record_name, kNameSize, file_name, kNameSize);
    TraceReaderEvent(kTraceLoadByName, 0, record_name, open_param, kNone);
    const uint32_t reader = AllocSectorReader();
    if (reader != 0u) {
      SectorReader& r = ReaderAt(reader);
      r.base_sector = base_sector;
      r.open_param = open_param;
      r.position = 0;
      r.total_sectors = sector_count;
      SetSectorReadRequest(r.request, record_name, open_param, base_sector,
                           static_cast<uint64_t>(static_cast<uint32_t>(sector_count)) * kSectorBytes);
    }
    TraceReaderEvent(kTraceLoadByName, 1, record_name, open_param, kNone);
    layer.loader_reader = reader;
    if (reader == 0u) return FailBegin(Refuse(kTextLoadNoReader, -1));
    bank.base_sector = base_sector;
    bank.open_param = open_param;
  } else {
    TraceReaderEvent(kTraceLoadFromEntry, 0, static_cast<uint32_t>(parent_slot), static_cast<uint32_t>(parent_entry),
                     kNone);
    const uint32_t reader = AllocSectorReader();
    // The result can be ignored, because the lookup below repeats the same check and fails the
    // load.
    if (reader != 0u) OpenReaderOnBankEntry(reader, parent_slot, parent_entry);
    TraceReaderEvent(kTraceLoadFromEntry, 1, static_cast<uint32_t>(parent_slot), static_cast<uint32_t>(parent_entry),
                     kNone);
    layer.loader_reader = reader;
    if (reader == 0u) return FailBegin(Refuse(kTextLoadNoReader, -1));
    GuestStackScratch outs(16);
    const uint32_t out = outs.address();
    // The parent must sit in another slot: this slot's table word already points to the freshly
    // cleared record, which has no entries. The four outs are the open parameter, first sector,
    // sector count and byte size.
    const int32_t found = FindStreamBankEntry(parent_slot, parent_entry, record_name, out, out + 4, out + 8, out + 12);
    if (found < 0) return FailBegin(found);
    bank.base_sector = *GuestRecord<be_i32>(out + 4);
    bank.open_param = *GuestRecord<be_u32>(out);
  }
  bank.reserved_14 = 0;
  bank.table_kind = static_cast<int8_t>(table_kind & 0xFF);
  *gBankLoadBuffer = BankLoadBuffer{be_u32{buffer}, be_i32{buffer_bytes >> kSectorShift}};
  // No read is issued here; the first poll that finds the request ready does that.
  bank.entry_count = 0;
  return 0;
}

int32_t PollStreamBankLoad(int32_t slot) {
  LockStreamLibrary();
  const int32_t status = StepStreamBankLoad(slot);
  UnlockStreamLibrary();
  return status;
}

int32_t StepStreamBankLoad(int32_t slot) {
  ReadingLayerState& layer = Layer();
  // loading_slot survives the end of a load, so the same slot can still be polled for the final
  // status.
  if (slot != layer.loading_slot) return Refuse(kTextLoadWrongSlot, -3);
  const uint32_t reader = layer.loader_reader;
  // The reader is gone once the load has ended, so the stored status is the answer.
  if (reader == 0u) {
    if (layer.loading_slot != -1) return layer.load_status;
    SetStreamErrorText(kTextLoadNoLoader.address());
    GetReaderRequestState(0);
    return layer.load_status;
  }
  const int32_t m = ReaderAt(reader).state;
  // The reader stays open here; the next BeginStreamBankLoad or a cancel closes it.
  if (m == kReaderFailed) {
    layer.load_status = kLoadFailed;
    return kLoadFailed;
  }
  // State 0 means that the request is not ready, so this poll changes nothing and a later one
  // tries again.
  if (GetReaderRequestState(reader) == 0u) return layer.load_status;
  if (m == kReaderIdle) {
    if (StartNextRead(reader) != kLoadRunning) return kLoadFailed;
    return layer.load_status;
  }
  // The reader's state is reported as the load's status, so their numbers must match; a finished
  // reader briefly reads as loaded until ParseBuffer settles the real status.
  layer.load_status = m;
  if (m != kReaderFinished) return m;
  return ParseBuffer(slot, reader);
}

void CancelStreamBankLoad() {
  LockStreamLibrary();
  ReadingLayerState& layer = Layer();
  if (layer.loader_reader != 0u && layer.loading_slot >= 0) {
    // Stopping first keeps CloseSectorReader from waiting for the whole read to end.
    if (ReaderAt(layer.loader_reader).state != kReaderIdle) StopReaderRead(layer.loader_reader);
    layer.load_status = kLoadIdle;
    EndStreamBankLoad();
  }
  UnlockStreamLibrary();
}

// Leaves load_status and loading_slot alone; the caller sets the status it wants to remain
// visible.
void EndStreamBankLoad() {
  ReadingLayerState& layer = Layer();
  CloseSectorReader(layer.loader_reader);
  layer.loader_reader = 0;
  layer.entries_parsed = 0;
  gBankLoadBuffer->sectors = 0;
}

// Confines an allocated reader to one entry: its position counts from 0 at the entry's first
// sector, and the entry's sector count is its end.
int32_t OpenReaderOnBankEntry(uint32_t reader, int32_t slot, int32_t entry) {
  GuestStackScratch outs(16);
  const uint32_t out = outs.address();
  if (FindStreamBankEntry(slot, entry, 0, out, out + 4, out + 8, out + 12) < 0) return -3;
  SectorReader& r = ReaderAt(reader);
  r.base_sector = *GuestRecord<be_i32>(out + 4);
  r.open_param = *GuestRecord<be_u32>(out);
  r.position = 0;
  r.total_sectors = *GuestRecord<be_i32>(out + 8);
  const uint32_t record = Layer().bank_table[static_cast<uint32_t>(slot)];
  SetSectorReadRequest(r.request, record + 16, r.open_param, r.base_sector,
                       static_cast<uint64_t>(static_cast<int64_t>(int32_t{*GuestRecord<be_i32>(out + 12)})));
  return 0;
}

std::span<GuestGlobalBase* const> StreamBankLoaderGuestGlobals() {
  // Static, because the returned span only points to this array.
  static GuestGlobalBase* const globals[] = {&gRecordCapacities};
  return globals;
}

}  // namespace korvend::streamplayer
