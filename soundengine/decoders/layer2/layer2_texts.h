#pragma once
// The report texts and the allocation tag of the frame-coded stream decoder.

#include "generated/default/guest_global.h"
#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

extern ImageConstant<EngineText> kTagFrameStreamDecoder;
extern ImageConstant<EngineText> kTextFrameDecoderNoMemory;
extern ImageConstant<EngineText> kTextFrameDecoderNoInterfaces;
extern ImageConstant<EngineText> kTextFrameDecoderNoInstance;
extern ImageConstant<EngineText> kTextFrameDecoderWrongVersion;
extern ImageConstant<EngineText> kTextFrameDecoderBadHeader;
extern ImageConstant<EngineText> kTextFrameDecoderChannels;
// Values: the decoder object, the first frame's rate (Hz) and bit rate (kbit/s).
extern ImageConstant<EngineText> kTextFrameDecoderAllocationTable;
extern ImageConstant<EngineText> kTextFrameDecoderOutputBits;

std::span<GuestGlobalBase* const> Layer2TextGuestGlobals();

}  // namespace korvend::soundengine
