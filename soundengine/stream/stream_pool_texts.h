#pragma once
// The texts of the stream buffer pool's reports and its allocation tags
// (image_constants_stream_pool.cpp).

#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

// The block tag in front of every pool buffer's data ("SBUF").
extern ImageConstant<EngineText> kTagStreamBuffer;
extern ImageConstant<EngineText> kTagStreamQueue;
extern ImageConstant<EngineText> kTextStreamQueueNoMemory;
extern ImageConstant<EngineText> kTextStreamPoolNoMemory;
extern ImageConstant<EngineText> kTextRatedStreamsMissing;
extern ImageConstant<EngineText> kTextTooManyRatedStreams;
extern ImageConstant<EngineText> kTextStreamShareEmpty;
extern ImageConstant<EngineText> kTextStreamNotInPool;
extern ImageConstant<EngineText> kTextBufferStillLinked;
extern ImageConstant<EngineText> kTextBufferTagMismatch;
extern ImageConstant<EngineText> kTextAppendNullBuffer;
extern ImageConstant<EngineText> kTextHookAllocatorAlignment;

std::span<GuestGlobalBase* const> StreamPoolConstantGuestGlobals();

}  // namespace korvend::soundengine
