#pragma once
// The frame decoder's bit reader: a most-significant-bit-first bit stream
// over the chunks of a stream interface. It keeps up to 32 unread bits in a
// window, refills it a byte at a time from the chunk it holds, and at a
// chunk's end gives the unread tail (at most 3 bytes) back through slot 7,
// releases the used part through slot 8 and takes the next chunk through
// slot 6. Reading past the end of the data answers 0 bits; the consumed
// count still grows by the bits that were left.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"
#include "soundengine/decoders/layer2/tables.h"

#include <cstdint>

namespace korvend::soundengine {

struct DecoderBitReader {
  be_u32 valid;
  be_u32 source;
  be_u32 window;
  be_i32 avail;
  be_i32 consumed;
  be_i32 capacity;
  be_i32 chunk_request;
  be_u32 chunk_data;  // {chunk_data, chunk_size}: the chunk held, as slot 6 fills it
  be_i32 chunk_size;
  be_i32 chunk_left;
  be_u32 chunk_next;
};
KORVEND_RECORD_SIZE(DecoderBitReader, 44);
KORVEND_FIELD_AT(DecoderBitReader, chunk_data, 28);

// The reader's size plus room for its 8-byte alignment.
inline constexpr uint32_t kDecoderBitReaderReservation = sizeof(DecoderBitReader) + 8u;

// Stream interface slots the reader calls.
inline constexpr uint32_t kInterfaceSlotAcquire = 6;
inline constexpr uint32_t kInterfaceSlotGiveBack = 7;
inline constexpr uint32_t kInterfaceSlotCommit = 8;
inline constexpr uint32_t kInterfaceSlotCount = 9;

// The reader at area aligned up to 8, or 0 when the area is below the
// reservation.
uint32_t CreateDecoderBitReader(uint32_t source, uint32_t area, uint32_t size);
void ResetDecoderBitReader(uint32_t reader, uint32_t source);
void RefillDecoderBits(uint32_t reader);
// The read once the window holds fewer than n bits: refills, then reads.
uint32_t ReadDecoderBitsAfterRefill(uint32_t reader, int32_t n);
// n in 0..32. Inline: the granule reads every sample's code through it.
inline uint32_t ReadDecoderBits(uint32_t reader, int32_t n) {
  DecoderBitReader& r = *GuestRecord<DecoderBitReader>(reader);
  const int32_t avail = r.avail;
  if (avail < n) return ReadDecoderBitsAfterRefill(reader, n);
  r.avail = avail - n;
  r.consumed = int32_t(r.consumed) + n;
  return (static_cast<uint64_t>(uint32_t(r.window)) >> (avail - n)) & uint32_t((*kDecoderBitMasks)[n]);
}
// 1 when n bits are in the window after at most one refill.
uint32_t HasDecoderBits(uint32_t reader, int32_t n);

}  // namespace korvend::soundengine
