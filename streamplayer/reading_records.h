#pragma once
// The records of the stream library's reading layer: read requests, buffer
// targets, sector readers, the stream bank index header and the reading
// layer's global words. All live in guest memory, big-endian.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::streamplayer {

inline constexpr uint32_t kSectorBytes = 2048;
inline constexpr uint32_t kSectorShift = 11;
inline constexpr int32_t kOpenEndedSectors = 0x7FFFFFFF;

// Read request states.
inline constexpr int8_t kRequestIdle = 1;
inline constexpr int8_t kRequestTransferring = 2;
inline constexpr int8_t kRequestFinished = 3;
inline constexpr int8_t kRequestFailed = 4;

// A read request: one file region read in whole sectors into a buffer
// target. The fields from +36 on the reading core's own except those named
// by the request operations.
struct StreamReadRequest {
  uint8_t in_use;              // +0
  int8_t state;                // +1
  uint8_t transfer_counts;     // +2: 1 while the file service reads for this request
  uint8_t pad_03;
  be_u32 target;               // +4
  be_u32 file;                 // +8: the device's file, non-zero once open
  be_i32 first_sector;         // +12
  be_u64 byte_size;            // +16
  be_i32 sector_count;         // +24
  be_u32 notify_b;             // +28
  be_u32 notify_a;             // +32
  be_u32 device;               // +36: handler of the device the file is open on
  be_u32 transferred_bytes;    // +40
  be_i32 transferred_sectors;  // +44
  be_u32 param;                // +48
  be_i32 end_sector;           // +52
  be_i32 issued_sectors;       // +56: sectors of the read in flight
  be_u32 fill_base;            // +60: the target's memory
  be_u32 fill_size;            // +64: the target's size in bytes
  be_u32 create_word;          // +68
  uint8_t flag;                // +72
  uint8_t pending;             // +73: the file is still to be opened
  uint8_t done;                // +74: the region has been read to its end
  uint8_t active;              // +75
  uint8_t stop;                // +76: halt asked while a read was in flight
  uint8_t result;              // +77: 1 ready, 4 failed, 0 nothing held
  uint8_t abort;               // +78: abort asked since the last pass
  uint8_t close;               // +79: the file is to be closed
  be_u32 transfer_word;        // +80
  be_u32 file_name;            // +84
  be_u32 open_param;           // +88
  be_i32 current_sector;       // +92
  be_i32 to_transfer;          // +96
  be_u32 device_context;       // +100
};
KORVEND_RECORD_SIZE(StreamReadRequest, 104);
KORVEND_FIELD_AT(StreamReadRequest, byte_size, 16);
KORVEND_FIELD_AT(StreamReadRequest, end_sector, 52);
KORVEND_FIELD_AT(StreamReadRequest, flag, 72);
KORVEND_FIELD_AT(StreamReadRequest, result, 77);
KORVEND_FIELD_AT(StreamReadRequest, file_name, 84);
KORVEND_FIELD_AT(StreamReadRequest, to_transfer, 96);

inline constexpr uint32_t kReadRequestCount = 80;
inline constexpr uint32_t kReadRequestPoolAddress = 0x84B61CA0;

// A buffer target: a (memory, size) pair that reads fill from its start.
struct BufferTarget {
  be_u32 class_table;     // +0
  be_u32 in_use;          // +4
  be_u32 memory;          // +8
  be_u32 size;            // +12
  be_u32 extra;           // +16
  be_u32 write_position;  // +20: bytes filled
  be_u32 read_position;   // +24: bytes taken
  uint8_t pad[44];
};
KORVEND_RECORD_SIZE(BufferTarget, 72);

inline constexpr uint32_t kBufferTargetCount = 384;
inline constexpr uint32_t kBufferTargetPoolAddress = 0x84B5AF80;

// Sector reader states.
inline constexpr int8_t kReaderIdle = 1;
inline constexpr int8_t kReaderReading = 2;
inline constexpr int8_t kReaderFinished = 3;
inline constexpr int8_t kReaderFailed = 4;

struct SectorReader {
  uint8_t in_use;
  int8_t state;
  uint8_t reserved_2;
  uint8_t reserved_3;
  be_u32 request;
  be_u32 target;
  be_i32 total_sectors;
  be_i32 position;
  be_i32 absolute_sector;
  be_i32 read_count;
  be_i32 done_count;
  be_u32 buffer;
  be_u32 buffer_bytes;
  be_u32 request_param;
  be_i32 base_sector;
  be_u32 open_param;
};
KORVEND_RECORD_SIZE(SectorReader, 52);
KORVEND_FIELD_AT(SectorReader, total_sectors, 12);
KORVEND_FIELD_AT(SectorReader, buffer_bytes, 36);
KORVEND_FIELD_AT(SectorReader, open_param, 48);

inline constexpr uint32_t kSectorReaderCount = 16;
inline constexpr uint32_t kSectorReaderPoolAddress = 0x84B5A580;

// The caller-owned bank index: this header, then the entry table (u16 sector
// counts from +282, or u32 byte sizes from +284 for table kind 1).
struct StreamBankIndex {
  be_u32 reserved_0;
  be_u32 index_bytes;
  be_u32 entry_count;
  be_u16 entry_count16;
  uint8_t reserved_14;
  int8_t table_kind;
  std::array<char, 256> file_name;
  be_u32 open_param;
  be_i32 base_sector;
  be_u16 data_start_high;  // kind 1: high half of the u32 data offset; else the u16 data start
  be_u16 data_start_low;   // kind 1: low half; else the first u16 table entry
};
KORVEND_RECORD_SIZE(StreamBankIndex, 284);
KORVEND_FIELD_AT(StreamBankIndex, file_name, 16);
KORVEND_FIELD_AT(StreamBankIndex, open_param, 272);
KORVEND_FIELD_AT(StreamBankIndex, base_sector, 276);
KORVEND_FIELD_AT(StreamBankIndex, data_start_high, 280);

inline constexpr uint32_t kBankHeaderBytes = 284;
inline constexpr uint32_t kBankSlots = 256;
inline constexpr uint32_t kBankKind0Table = 282;
inline constexpr uint32_t kBankKind1Table = 284;

// Loader statuses.
inline constexpr int32_t kLoadIdle = 1;
inline constexpr int32_t kLoadRunning = 2;
inline constexpr int32_t kLoadDone = 3;
inline constexpr int32_t kLoadFailed = 4;

struct ReaderTraceEvent {
  uint8_t kind;
  uint8_t phase;
  be_u16 sequence;
  be_u32 first;
  be_u32 second;
  be_u32 third;
};
KORVEND_RECORD_SIZE(ReaderTraceEvent, 16);

// The reading layer's words from 0x84B5A000: the loader's slot and status,
// the trace ring with its index and counters, the loader's reader and count,
// and the bank table.
struct ReadingLayerState {
  be_i32 loading_slot;                         // 0x84B5A000
  be_i32 load_status;                          // 0x84B5A004
  uint8_t pad_08[24];
  std::array<ReaderTraceEvent, 16> ring;       // 0x84B5A020
  be_i32 ring_index;                           // 0x84B5A120
  be_u32 ring_spare;                           // 0x84B5A124
  uint8_t pad_128[24];
  std::array<be_u16, 16> trace_counters;       // 0x84B5A140
  be_u32 loader_reader;                        // 0x84B5A160
  be_i32 entries_parsed;                       // 0x84B5A164
  uint8_t pad_168[24];
  std::array<be_u32, kBankSlots> bank_table;   // 0x84B5A180
};
KORVEND_RECORD_SIZE(ReadingLayerState, 0x580);
KORVEND_FIELD_AT(ReadingLayerState, ring, 0x20);
KORVEND_FIELD_AT(ReadingLayerState, ring_index, 0x120);
KORVEND_FIELD_AT(ReadingLayerState, trace_counters, 0x140);
KORVEND_FIELD_AT(ReadingLayerState, loader_reader, 0x160);
KORVEND_FIELD_AT(ReadingLayerState, bank_table, 0x180);

// The loader's buffer words at 0x84B41500.
struct BankLoadBuffer {
  be_u32 buffer;
  be_i32 sectors;
};
KORVEND_RECORD_SIZE(BankLoadBuffer, 8);

inline StreamReadRequest& RequestAt(uint32_t request) { return *GuestRecord<StreamReadRequest>(request); }
inline SectorReader& ReaderAt(uint32_t reader) { return *GuestRecord<SectorReader>(reader); }

// The whole sectors `bytes` take, at most 0x7FFFFFFF.
inline int32_t SectorCountOf(uint64_t bytes) {
  const uint64_t sectors = (bytes + kSectorBytes - 1) / kSectorBytes;
  return static_cast<int32_t>(sectors < 0x7FFFFFFFu ? sectors : 0x7FFFFFFFu);
}

// sectors(n): n / 2048, plus one for a positive remainder.
inline int32_t SectorsOf(int32_t bytes) { return bytes / 2048 + (bytes % 2048 > 0 ? 1 : 0); }

}  // namespace korvend::streamplayer
