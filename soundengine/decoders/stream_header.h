#pragma once
// The header chunk of the engine's block-coded audio streams and the length
// of their data chunks. Every chunk starts with {type u16, length - 4 u16}
// (0x8000 the header, 0x8001 data); the header's common part holds the
// coding, block size, bits per sample, channels, rate, sample count, filter
// frequency, version and flags. Version 4 puts a history pair per channel at
// 24 and moves the region and information block behind them; every other
// version keeps the region at 20 (and from version 4 on reads the history
// pairs at 24 too). All fields are big-endian; no reader reads past the
// input length.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint16_t kStreamHeaderChunk = 0x8000;
inline constexpr uint16_t kStreamDataChunk = 0x8001;
inline constexpr uint32_t kStreamMaxChannels = 8;
inline constexpr uint8_t kInfoBlockTag[4] = {0x41, 0x49, 0x4E, 0x46};

struct StreamHeaderInfo {
  uint8_t version;
  uint8_t flags;
  uint8_t coding_kind;
  uint8_t bits_per_sample;
  uint8_t block_bytes;
  uint8_t channel_count;
  uint8_t pad0[2];
  be_u32 sample_rate;
  be_u32 sample_count;
  be_u32 samples_per_block;
  be_u16 filter_frequency;
  be_i16 history_first[kStreamMaxChannels];
  be_i16 history_second[kStreamMaxChannels];
  uint8_t pad1[2];
  be_i32 region_lead;
  be_u16 region_count;
  be_u16 region_kind;
  be_u32 region_values[4];
  uint8_t info_id[16];
  be_u16 info_values[3];
  uint8_t pad2[2];
};
KORVEND_RECORD_SIZE(StreamHeaderInfo, 104);
KORVEND_FIELD_AT(StreamHeaderInfo, region_lead, 56);
KORVEND_FIELD_AT(StreamHeaderInfo, region_count, 60);
KORVEND_FIELD_AT(StreamHeaderInfo, region_values, 64);

// The data offset (> 0), or 0 for an input that is no usable header
// (including a version 4 or later header of more than eight channels).
uint16_t ParseStreamHeader(uint32_t input, uint32_t length, uint32_t info);
// The readers answer 0, -1 for an input or header too short, -2 for a wrong
// chunk type or value. Outputs are guest addresses of fields of the widths
// the header gives.
int32_t ReadStreamHeaderBasics(uint32_t input, uint32_t length, uint32_t data_offset, uint32_t coding_kind,
                               uint32_t bits_per_sample, uint32_t block_bytes, uint32_t channel_count,
                               uint32_t sample_rate, uint32_t sample_count, uint32_t samples_per_block);
int32_t ReadStreamChannelHistory(uint32_t input, uint32_t length, uint32_t first, uint32_t second);
// values: four u32.
int32_t ReadStreamRegion(uint32_t input, uint32_t length, uint32_t lead, uint32_t count, uint32_t kind,
                         uint32_t values);
// rest: the second and third values (two u16). A block cut by the input's
// end answers -1 and leaves the outputs but the block word untouched.
int32_t ReadStreamInfoBlock(uint32_t input, uint32_t length, uint32_t word, uint32_t id, uint32_t first,
                            uint32_t rest);
int32_t ReadStreamVersion(uint32_t input, uint32_t length, uint32_t version, uint32_t flags);
int32_t ReadDataChunkLength(uint32_t input, uint32_t length, uint32_t chunk_length);

std::span<const GuestFunctionDef> StreamHeaderGuestFunctions();

}  // namespace korvend::soundengine
