/*
 * Hands out bits from a stream interface that delivers its data in chunks. A read is served from a
 * 32-bit window; when that runs short, a refill moves whole bytes in from the held chunk, and a
 * nearly empty chunk is first exchanged for the next one. The state lives in one guest record,
 * which has to be reset with its source before the first read.
 */
#include "soundengine/decoders/layer2/bit_reader.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/decoders/layer2/tables.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

DecoderBitReader& Reader(uint32_t reader) { return *GuestRecord<DecoderBitReader>(reader); }

// Releases the used part of the chunk held and gives its unread tail back.
void ReturnChunk(uint32_t reader, DecoderBitReader& r) {
  const int32_t size = r.chunk_size;
  if (size == 0) return;
  const int32_t left = r.chunk_left;
  // With a 1024-byte chunk and 2 bytes unread, 1022 bytes are committed and the span given back
  // starts at offset 1022.
  const int32_t used = size - left < size ? size - left : size;
  GuestStackScratch pairs(2 * sizeof(EngineSpan));
  EngineSpan* both = GuestRecord<EngineSpan>(pairs.address());
  both[0] = EngineSpan{r.chunk_data, static_cast<uint32_t>(used)};
  both[1] = EngineSpan{left == 0 ? 0u : uint32_t(r.chunk_data) + static_cast<uint32_t>(used),
                       static_cast<uint32_t>(left)};
  CallVirtual<uint32_t>(r.source, kInterfaceSlotCommit, 0u, pairs.address());
  CallVirtual<uint32_t>(r.source, kInterfaceSlotGiveBack, 1u, pairs.address() + sizeof(EngineSpan));
  (void)reader;
}

}  // namespace

uint32_t CreateDecoderBitReader(uint32_t source, uint32_t area, uint32_t size) {
  if (size < kDecoderBitReaderReservation) return 0;
  const uint32_t reader = (area + 7u) & ~7u;
  Reader(reader) = DecoderBitReader{};
  ResetDecoderBitReader(reader, source);
  return reader;
}

void ResetDecoderBitReader(uint32_t reader, uint32_t source) {
  DecoderBitReader& r = Reader(reader);
  r = DecoderBitReader{};
  r.source = source;
  const int32_t capacity = static_cast<int32_t>(CallVirtual<uint32_t>(source, kInterfaceSlotCount, 1u) +
                                                CallVirtual<uint32_t>(source, kInterfaceSlotCount, 0u));
  r.capacity = capacity;
  r.chunk_request = capacity / 4;
  r.valid = 1u;
}

void RefillDecoderBits(uint32_t reader) {
  DecoderBitReader& r = Reader(reader);
  // Whole bytes that still fit: with 5 bits unread, 27 / 8 gives 3 bytes and the window ends at 29
  // bits.
  const int32_t room = (32 - int32_t(r.avail)) / 8;
  if (int32_t(r.chunk_left) <= 3) {
    ReturnChunk(reader, r);
    CallVirtual<uint32_t>(r.source, kInterfaceSlotAcquire, 1u, static_cast<uint32_t>(int32_t(r.chunk_request)),
                          reader + offsetof(DecoderBitReader, chunk_data));
    r.chunk_next = r.chunk_data;
    r.chunk_left = r.chunk_size;
  }
  const int32_t left = r.chunk_left;
  const int32_t n = room < left ? room : left;
  if (n <= 0) return;
  const uint8_t* b = GuestRecord<uint8_t>(r.chunk_next);
  uint32_t window;
  // Four bytes fit only when no unread bit is left, so the old window can be overwritten.
  if (n == 4) {
    std::memcpy(&window, b, sizeof(window));  // the chunk's bytes need not be aligned
    window = __builtin_bswap32(window);       // the first byte highest
  } else {
    window = uint32_t(r.window);
    for (int32_t i = 0; i < n; ++i) window = window << 8 | b[i];
  }
  r.window = window;
  r.avail = int32_t(r.avail) + 8 * n;
  r.chunk_next = uint32_t(r.chunk_next) + static_cast<uint32_t>(n);
  r.chunk_left = left - n;
}

uint32_t ReadDecoderBitsAfterRefill(uint32_t reader, int32_t n) {
  RefillDecoderBits(reader);
  DecoderBitReader& r = Reader(reader);
  const int32_t avail = r.avail;
  // A short read uses up what is left: asking for 8 bits with 5 available adds 5 to the count and
  // answers 0.
  if (avail < n) {
    r.consumed = int32_t(r.consumed) + avail;
    r.avail = 0;
    return 0;
  }
  r.avail = avail - n;
  r.consumed = int32_t(r.consumed) + n;
  // The shift is done in 64 bits because a read of 0 bits from a full window shifts by 32, which
  // is undefined for a 32-bit value. The mask removes bits that were already read.
  return (static_cast<uint64_t>(uint32_t(r.window)) >> (avail - n)) & uint32_t((*kDecoderBitMasks)[n]);
}

uint32_t HasDecoderBits(uint32_t reader, int32_t n) {
  if (int32_t(Reader(reader).avail) < n) RefillDecoderBits(reader);
  return int32_t(Reader(reader).avail) >= n ? 1u : 0u;
}

}  // namespace korvend::soundengine
