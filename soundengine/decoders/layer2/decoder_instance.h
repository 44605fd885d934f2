#pragma once
// A Layer II decoder instance inside its owner's memory: the handle, the bit
// reader over the input interface, the decoder core and its synthesis state.
// Each step either waits for the stream header (36 input bytes), reads it
// and the first frame, or decodes one granule of 96 float samples into the
// first output interface when it has room. The first 480 decoded samples are
// dropped, and delivery stops at the stream header's sample count.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint8_t kDecoderStopped = 0;
inline constexpr uint8_t kDecoderWaitingForHeader = 1;
inline constexpr uint8_t kDecoderDecoding = 2;
inline constexpr uint8_t kDecoderEnded = 3;
inline constexpr int32_t kDecoderDelaySamples = 480;
inline constexpr uint32_t kHeaderInputBytes = 36;
inline constexpr uint32_t kStreamHeaderScratchBytes = 512;
inline constexpr uint8_t kDecoderOutputBits = 32;

struct Layer2DecoderHandle {
  be_u32 decoder;
  be_u32 reader;
  uint8_t state;
  uint8_t output_count;
  uint8_t pad0[2];
  be_u32 input;
  be_u32 outputs[2];
  be_i32 decoded_count;    // since start, the dropped start included
  be_i32 delivered_count;  // since start
  uint8_t reserved[60];    // the rest of the handle's 92 bytes
};
KORVEND_FIELD_AT(Layer2DecoderHandle, decoded_count, 24);
KORVEND_RECORD_SIZE(Layer2DecoderHandle, 92);

extern GuestGlobal<std::array<uint8_t, kStreamHeaderScratchBytes>> gStreamHeaderScratch;

// outputs: the address of output_count interface addresses (1 or 2).
uint32_t CreateLayer2DecoderHandle(uint32_t input, uint32_t output_count, uint32_t outputs, uint32_t area,
                                   uint32_t area_size);
// area must be 8-byte aligned; 0 when the core and its synthesis state do
// not fit.
uint32_t InitLayer2Decoder(uint32_t area, uint32_t size);
void ResetLayer2Decoder(uint32_t decoder);
void ClearLayer2Decoder(uint32_t decoder);
void StartLayer2DecoderHandle(uint32_t handle);
void StopLayer2DecoderHandle(uint32_t handle);
void DestroyLayer2DecoderHandle(uint32_t handle);
// The samples are 32-bit floats: any other width is reported and 32 kept.
void SetDecoderOutputBits(uint32_t handle, uint32_t bits);
uint32_t GetDecoderHandleState(uint32_t handle);
int32_t GetDecoderPosition(uint32_t handle);
void StepLayer2DecoderHandle(uint32_t handle);
// True while decoding when the current frame is used up and neither the
// reader nor the input holds another byte: no further frame can come from
// the input as it stands.
bool IsLayer2InputExhausted(uint32_t handle);
void ReadStreamHeaderThroughReader(uint32_t decoder);
void ProduceDecodedGranule(uint32_t handle);

std::span<GuestGlobalBase* const> Layer2DecoderGuestGlobals();

}  // namespace korvend::soundengine
