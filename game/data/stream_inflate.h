#pragma once
// The streaming inflater: one gzip member inflated piece by piece as the
// loader's file pieces arrive, at most one at a time. zlib works on a host
// stream; the guest record mirrors its pointers and counters after each step.
// The member's trailer is checked against a running CRC-32 of the output, and
// the stream stays active until all 8 trailer bytes have arrived.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::data {

// zlib's public stream record with 32-bit pointers.
struct StreamInflateState {
  be_u32 next_in;
  be_u32 avail_in;
  be_u32 total_in;
  be_u32 next_out;
  be_u32 avail_out;
  be_u32 total_out;
  be_u32 msg;
  be_u32 state;
  be_u32 zalloc;
  be_u32 zfree;
  be_u32 opaque;
  be_i32 data_type;
  be_u32 adler;
  be_u32 reserved;
};
KORVEND_RECORD_SIZE(StreamInflateState, 56);
KORVEND_FIELD_AT(StreamInflateState, next_in, 0);
KORVEND_FIELD_AT(StreamInflateState, avail_in, 4);
KORVEND_FIELD_AT(StreamInflateState, total_in, 8);
KORVEND_FIELD_AT(StreamInflateState, next_out, 12);
KORVEND_FIELD_AT(StreamInflateState, avail_out, 16);
KORVEND_FIELD_AT(StreamInflateState, total_out, 20);
KORVEND_FIELD_AT(StreamInflateState, data_type, 44);
KORVEND_FIELD_AT(StreamInflateState, adler, 48);

extern GuestGlobal<StreamInflateState> gStreamInflateState;  // 0x825BEEE8
extern GuestGlobal<uint8_t> gStreamInflateActive;             // 0x825BEF20

// Starts inflating the member whose header lies whole in the first input
// piece. 0 when started, -3 for a bad header, else inflateInit2_'s code.
int32_t BeginStreamInflate(uint32_t output, uint32_t output_size, uint32_t input, uint32_t input_size);

// One step. The input arguments are taken only once the previous input is
// used up; a non-zero output buffer replaces the current one. Stores the bytes
// this step produced through `produced` (a guest u32, may be 0). 1 when input
// is left over (call again with a fresh output buffer), else 0. Inactive: 0,
// nothing touched.
int32_t ContinueStreamInflate(uint32_t produced, uint32_t output, uint32_t output_size, uint32_t input,
                              uint32_t input_size);

uint8_t IsStreamInflateActive();

// 1 when the stream begun last met corrupt data or ended with a trailer that
// does not match its output; 0 otherwise.
int32_t HasStreamInflateFailed();

}  // namespace korvend::data
