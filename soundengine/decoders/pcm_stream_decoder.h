#pragma once
// The mode-2 stream decoder: RIFF/WAVE 16-bit PCM from the voice's input
// ring into its channel rings, one 44-byte header and its data part after
// another. Slot 0 DeleteSelf, slot 1 the decode method, slot 2 the deleting
// destructor (back to the decoder base table).

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/voice/units.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

struct PcmStreamDecoder {
  StreamDecoderHead head;  // totalFrames is signed here: negative for an open data part
  be_u32 headerStage;      // 0 a header is expected, 1 inside a data part
};
KORVEND_RECORD_SIZE(PcmStreamDecoder, 84);

// The decoder with every field 0 but its table, or 0 (reported, -3).
uint32_t CreatePcmStreamDecoder(uint32_t allocator);
uint32_t DeletePcmStreamDecoder(uint32_t decoder, uint32_t flags);
// One pass: header transitions and at most one batch, bounded by the
// channel rings' space and the data part; `wanted` does not limit it. A
// header whose channels do not fit the voice's rings is reported, consumed
// and finishes the decoder.
uint32_t DecodePcmPass(uint32_t decoder, uint32_t wanted);
uint32_t DecodePcmStream(uint32_t decoder, uint32_t wanted);

uint32_t PcmStreamDecoderTable();

std::span<const GuestFunctionDef> PcmStreamDecoderGuestFunctions();
std::span<GuestGlobalBase* const> PcmStreamDecoderGuestGlobals();

}  // namespace korvend::soundengine
