#pragma once
// The block decoder's constants of the title image: the value of each 4-bit
// code, the units of the gain, history and coefficients, and the terms of
// the prediction filter's design (see SetDecoderFilter).

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "soundengine/engine_texts.h"

#include <array>
#include <span>

namespace korvend::soundengine {

extern ImageConstant<std::array<be_f32, 16>> kCodeValues;
extern ImageConstant<be_f32> kGainUnit;
extern ImageConstant<be_f32> kHistoryScale;
extern ImageConstant<be_f32> kHistoryOffset;
extern ImageConstant<be_f32> kCoefficientUnit;
extern ImageConstant<be_f64> kFilterBase;
extern ImageConstant<be_f32> kFilterOne;
extern ImageConstant<be_f32> kAngleFactor;
extern ImageConstant<be_f32> kFirstCoefficientScale;
extern ImageConstant<be_f32> kSecondCoefficientScale;
extern ImageConstant<EngineText> kTextDecoderChannelMismatch;
extern ImageConstant<EngineText> kTextDecoderTooManyChannels;
extern ImageConstant<EngineText> kTextDecoderNoSuchChannel;

std::span<GuestGlobalBase* const> DecoderConstantGuestGlobals();

}  // namespace korvend::soundengine
