/*
 * Declares the constants that are passed on by guest address: NewSampleReader, for example, takes
 * a tag and a report text as arguments, which lets one function create different kinds of reader.
 */
#pragma once
// The allocation names and report texts of the sample readers and sample
// sounds (image_constants_sample.cpp).

#include "generated/default/be.h"
#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

extern ImageConstant<EngineText> kTagMemorySampleReader;
extern ImageConstant<EngineText> kTagStreamSampleReader;
// CreateMemorySampleReader passes this on, and it is reported with kEngineErrorMemory when the
// allocation returns 0.
extern ImageConstant<EngineText> kTextMemoryReaderNoMemory;
extern ImageConstant<EngineText> kTextStreamReaderNoMemory;
extern ImageConstant<EngineText> kTextStreamReaderNoFeeder;
extern ImageConstant<EngineText> kTagMemorySampleSound;
extern ImageConstant<EngineText> kTagStreamedSampleSound;
extern ImageConstant<EngineText> kTextMemorySoundNoMemory;
extern ImageConstant<EngineText> kTextStreamedSoundNoMemory;
extern ImageConstant<EngineText> kTextSamplePathTooLong;

std::span<GuestGlobalBase* const> SampleConstantGuestGlobals();

}  // namespace korvend::soundengine
