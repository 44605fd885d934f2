/*
 * Declares the constants that voice code hands to allocations as tags and to error reports as
 * texts. In the voice pool the kTag names go with allocations and the kText names with reports.
 * They are passed on by guest address, through address(), and they convert to GuestGlobalBase, so
 * one helper can take any tag and text.
 */
#pragma once
// The allocation names and report texts of the voice elements, the engine
// voices and their pool, the pool voices, the voice pools and the voice
// bank (image_constants_voices.cpp).

#include "generated/default/be.h"
#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

extern ImageConstant<EngineText> kTagVoiceStateRecord;
extern ImageConstant<EngineText> kTagVoiceParamRecord;
extern ImageConstant<EngineText> kTagSampleBuffer0;
extern ImageConstant<EngineText> kTagSampleBuffer1;
extern ImageConstant<EngineText> kTextStateRecordNoMemory;
extern ImageConstant<EngineText> kTextParamRecordNoMemory;
extern ImageConstant<EngineText> kTextSampleBuffer0InUse;
extern ImageConstant<EngineText> kTextSampleBuffer1InUse;
extern ImageConstant<EngineText> kTextSampleBuffer0NoMemory;
extern ImageConstant<EngineText> kTextSampleBuffer1NoMemory;
extern ImageConstant<EngineText> kTextGrowWithoutBuffer;

extern ImageConstant<EngineText> kTagEngineVoice;
extern ImageConstant<EngineText> kTextEngineVoiceNoMemory;
extern ImageConstant<EngineText> kTagEngineVoicePool;
extern ImageConstant<EngineText> kTagEngineVoiceArray;
extern ImageConstant<EngineText> kTagEngineVoiceHeap;
extern ImageConstant<EngineText> kTextEngineVoicePoolNoMemory;
extern ImageConstant<EngineText> kTextEngineVoiceArrayNoMemory;
extern ImageConstant<EngineText> kTextEngineVoiceHeapNoMemory;
extern ImageConstant<EngineText> kTextPoolSourceNotCreated;
extern ImageConstant<EngineText> kTextDerivedPoolSourceNotCreated;
extern ImageConstant<EngineText> kTextPoolSourceMissing;

extern ImageConstant<EngineText> kTagPoolVoice;
extern ImageConstant<EngineText> kTextPoolVoiceNoMemory;
extern ImageConstant<EngineText> kTextVoiceParamIndexRefused;

// A pool makes four allocations: its record, the voice array, the heap buffer and the voice table.
// Each has a tag here and a text for its failure, paired by hand where the memory is requested, so
// a new part needs one of both.
extern ImageConstant<EngineText> kTagVoicePool;
extern ImageConstant<EngineText> kTagPoolVoiceArray;
extern ImageConstant<EngineText> kTagPoolHeapBuffer;
extern ImageConstant<EngineText> kTagPoolVoiceTable;
extern ImageConstant<EngineText> kTextVoicePoolNoMemory;
extern ImageConstant<EngineText> kTextPoolVoiceArrayNoMemory;
extern ImageConstant<EngineText> kTextPoolHeapBufferNoMemory;
extern ImageConstant<EngineText> kTextPoolVoiceTableNoMemory;
// Reported when a voice cannot get its sample buffers, the first two by AcquirePoolVoice and the
// third by StealPoolVoice; the caller then receives 0.
extern ImageConstant<EngineText> kTextLentBuffer0NoMemory;
extern ImageConstant<EngineText> kTextLentBuffer1NoMemory;
extern ImageConstant<EngineText> kTextStealGrowNoMemory;
// These two concern broken links, not memory: PushFreeFront reports a voice that enters a
// non-empty list with a link already set, and an empty list that still has a tail.
extern ImageConstant<EngineText> kTextPoolVoiceNodeLinked;
extern ImageConstant<EngineText> kTextPoolFreeListTail;

extern ImageConstant<EngineText> kTagVoiceBank;
extern ImageConstant<EngineText> kTagBankPoolArray;
extern ImageConstant<EngineText> kTagVoiceRequest;
extern ImageConstant<EngineText> kTextVoiceBankNoMemory;
extern ImageConstant<EngineText> kTextBankPoolArrayNoMemory;
extern ImageConstant<EngineText> kTextTooManyBankPools;
extern ImageConstant<EngineText> kTextCreateRequestNoMemory;
extern ImageConstant<EngineText> kTextRetireRequestNoMemory;
extern ImageConstant<EngineText> kTextBankPoolIndexRefused;

std::span<GuestGlobalBase* const> VoicesConstantGuestGlobals();

}  // namespace korvend::soundengine
