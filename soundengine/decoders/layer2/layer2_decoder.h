#pragma once
// The records of one Layer II decoder core: the frame header, the frame
// layout, the side information of the frame being decoded (bit allocation,
// scale factor selection and scale factor indices, by channel) and the
// sample buffer of one granule.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"
#include "soundengine/decoders/layer2/tables.h"

#include <cstdint>

namespace korvend::soundengine {

inline constexpr uint32_t kLayer2Channels = 2;
inline constexpr uint32_t kFrameParts = 3;
inline constexpr uint32_t kGranuleRows = 3;
inline constexpr uint32_t kGranulesPerFrame = 12;
inline constexpr uint32_t kGranuleSamples = kGranuleRows * kSubbandCount;  // 96
inline constexpr uint32_t kSampleBufferFloats = kLayer2Channels * kGranuleSamples;

struct Layer2FrameHeader {
  be_i32 id;
  be_i32 layer;             // 4 minus the layer code: 2 is Layer II
  be_i32 error_protection;  // 1: a check word follows the header
  be_i32 bitrate_index;
  be_i32 sampling_index;
  be_i32 padding;
  be_i32 private_bit;
  be_i32 mode;  // 3 single channel, 1 joint stereo
  be_i32 mode_extension;
  be_i32 rights_flag;
  be_i32 source_flag;
  be_i32 emphasis;
};
KORVEND_RECORD_SIZE(Layer2FrameHeader, 48);

struct Layer2FrameInfo {
  be_i32 stream_info;  // 1: channels, rate and count come from the stream header
  be_i32 channels;
  be_i32 sample_rate;
  be_i32 sample_count;
  be_i32 subband_limit;
  be_i32 joint_bound;
  be_u32 class_table;
};
KORVEND_RECORD_SIZE(Layer2FrameInfo, 28);

struct Layer2Decoder {
  be_u32 sample_buffer;  // 32-byte aligned inside sample_storage: [channel][row][subband]
  uint8_t sample_storage[kSampleBufferFloats * 4 + 64];
  be_u32 scale_factor_table;
  uint8_t frame_ready;
  uint8_t output_bits;
  uint8_t pad0[2];
  be_i32 granule_index;  // 0..12; 12: the frame is used up
  be_u32 reader;
  be_u32 synthesis;
  Layer2FrameHeader header;
  Layer2FrameInfo info;
  be_i32 allocation[kLayer2Channels][kSubbandCount];
  be_i32 scfsi[kLayer2Channels][kSubbandCount];
  be_i32 scale_factor_index[kLayer2Channels][kFrameParts][kSubbandCount];
  uint8_t reserved[808];  // the rest of the core's 3,020 bytes
};
KORVEND_FIELD_AT(Layer2Decoder, scale_factor_table, 836);
KORVEND_FIELD_AT(Layer2Decoder, header, 856);
KORVEND_FIELD_AT(Layer2Decoder, allocation, 932);
KORVEND_RECORD_SIZE(Layer2Decoder, 3020);

}  // namespace korvend::soundengine
