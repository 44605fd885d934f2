#pragma once
// The block decoder of the engine's coded audio streams: per channel,
// 18-byte blocks of a 16-bit gain code (bit 15 marks the end of the data)
// and 32 four-bit codes, turned into 32-bit float samples by a fixed
// second-order predictor: sample = code value x gain + older x P2 + newest
// x P1. Frames hold one block of each channel, channel 0 first. The gain
// codes may be descrambled by a running sequence over all blocks.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kDecoderMaxChannels = 8;
inline constexpr uint32_t kCodedBlockBytes = 18;
inline constexpr uint32_t kSamplesPerCodedBlock = 32;

struct StreamDecoderState {
  uint8_t channel_count;
  uint8_t pad;
  be_u16 scramble_value;
  be_u16 scramble_multiplier;
  be_u16 scramble_increment;
  be_i16 first_coefficient;
  be_i16 second_coefficient;
  be_i16 raw_history[kDecoderMaxChannels][2];
  be_f32 history[kDecoderMaxChannels][2];  // newest, older
};
KORVEND_RECORD_SIZE(StreamDecoderState, 108);

void ClearDecoderState(uint32_t state);
// More than eight channels do not fit the state: reported, 0 stored.
uint8_t SetDecoderChannelCount(uint32_t state, uint8_t count);
void SetDecoderChannelHistory(uint32_t state, uint32_t channel, int16_t newest, int16_t older);
void SetDecoderFilter(uint32_t state, uint16_t frequency, uint32_t rate);
// Samples decoded per channel (a multiple of 32) into the float buffers
// whose addresses `outputs` lists; 0 for a channel count other than the
// state's (reported, nothing written).
uint32_t DecodeStreamBlocks(uint32_t state, uint32_t wanted, uint32_t input, uint32_t length, uint32_t consumed,
                            uint32_t channels, uint32_t outputs, uint32_t capacity);
// The conversion the filter's coefficients go through: truncation toward
// zero, saturated, NaN as the lowest value.
int32_t SaturateToInt32(float value);

std::span<const GuestFunctionDef> BlockDecoderGuestFunctions();

}  // namespace korvend::soundengine
