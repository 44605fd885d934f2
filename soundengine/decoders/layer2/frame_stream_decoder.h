#pragma once
// The decoder object of frame-coded streams (stream mode 1): on each process
// call it checks the stream header in the input ring without consuming it,
// opens a Layer II decoder instance in its own work buffer, steps it, and
// finishes once the instance has ended and the input and the first channel
// ring are drained. Only version-6 single-channel streams are decoded, and
// only those whose first frame is coded with the allocation table the
// decoder holds: the header waits for that frame's first four bytes (unless
// the input has ended) and refuses any other rate and bit rate.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"
#include "soundengine/voice/units.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kFrameDecoderWorkBytes = 12288;
inline constexpr uint32_t kFrameDecoderInterfaceBytes = 20;
inline constexpr uint8_t kFrameStreamVersion = 6;

inline constexpr int32_t kFrameStageHeader = 0;
inline constexpr int32_t kFrameStageDecoding = 1;
inline constexpr int32_t kFrameStageEnded = 2;
inline constexpr int32_t kFrameStageError = 3;

struct FrameStreamDecoder {
  StreamDecoderHead head;  // head.drain: the voice's input has ended
  be_i32 stage;
  be_u32 handle;
  uint8_t work[kFrameDecoderWorkBytes];
  be_u32 input_interface;
  be_u32 output_interface;
  uint8_t interface_storage[2][kFrameDecoderInterfaceBytes];
};
KORVEND_FIELD_AT(FrameStreamDecoder, stage, 80);
KORVEND_FIELD_AT(FrameStreamDecoder, work, 88);
KORVEND_RECORD_SIZE(FrameStreamDecoder, 12424);

// CalcEngineHeapSize(4) + the object: what a voice budgets for it.
uint32_t GetFrameStreamDecoderSize();
// The object from the allocator with a use of the shared tables, or 0
// (reported).
uint32_t CreateFrameStreamDecoder(uint32_t allocator);
uint32_t ConstructFrameStreamDecoder(uint32_t memory);
// 1 with the instance started, or 0 (reported).
uint32_t OpenFrameStreamDecoder(uint32_t decoder);
void ResetFrameStreamDecoder(uint32_t decoder);
// Slot 1: the voice wants `frames` more frames.
void ProcessFrameStreamDecoder(uint32_t decoder, uint32_t frames);
// Slot 2, the deleting destructor.
uint32_t DeleteFrameStreamDecoder(uint32_t decoder, uint32_t flags);
void DestroyFrameStreamDecoder(uint32_t decoder);

uint32_t FrameStreamDecoderTable();

std::span<const GuestFunctionDef> FrameStreamDecoderGuestFunctions();
std::span<GuestGlobalBase* const> FrameStreamDecoderGuestGlobals();

}  // namespace korvend::soundengine
