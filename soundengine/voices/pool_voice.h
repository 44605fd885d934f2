#pragma once
// The pool voice: the front-end half of a voice, lent by a voice pool to a
// sample sound. It owns its state and parameter records (shared with the
// engine voice of the same index) and, while lent, two sample buffers. The
// sound writes parameters into the parameter record and command bits into
// the state record through the setters and requests here. Slots: 0
// disposal, 1/2 the sample buffers, 3 delete, 4 init, 5 clean-up (records
// and buffers freed), 6 alignment.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/graph/engine_list.h"
#include "soundengine/voices/voice_element.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

struct PoolVoice {
  VoiceElement element;
  EngineListNode node;  // on the pool's free or used list
  be_u32 word;
  be_u32 ring;        // the owner sound's span queue, 0 while free
  be_u32 ownerSound;  // 0 while free
  be_i32 level;       // the owner sound's level, compared by steals
  be_u32 frontIndex;  // the front-end slot filled last
  be_u32 engineIndex; // the engine slot given back next
  be_u32 bankWord;
  be_u32 sourceEnd;   // 1 once the owner sound's reader has ended
  be_u32 poolIndex;
};
KORVEND_RECORD_SIZE(PoolVoice, 84);
KORVEND_FIELD_AT(PoolVoice, node, 40);
KORVEND_FIELD_AT(PoolVoice, poolIndex, 80);

// The voice, or 0: no memory (reported, -3) or its init failed.
uint32_t CreatePoolVoice(uint32_t heap, uint32_t ownerWord, uint32_t poolIndex);
uint32_t ConstructPoolVoice(uint32_t voice, uint32_t heap, uint32_t ownerWord, uint32_t poolIndex);
uint32_t DeletePoolVoice(uint32_t voice, uint32_t flags);
uint32_t InitPoolVoice(uint32_t voice);
void CleanupPoolVoice(uint32_t voice);

uint32_t GetPoolVoiceStatus(uint32_t voice);
int32_t GetPoolVoiceLevel(uint32_t voice);
void SetPoolVoiceBankWord(uint32_t voice, uint32_t word);
void MarkVoiceSourceEnd(uint32_t voice);
void SetVoiceFormat(uint32_t voice, uint32_t word, double rate);
void SetVoiceParamByte1(uint32_t voice, uint32_t word);
void SetVoiceParamFloat8(uint32_t voice, double value);
void SetVoiceParamFloat12(uint32_t voice, double value);
void SetVoiceParamFloat16(uint32_t voice, double value);
void SetVoiceParamSixFloats(uint32_t voice, double a, double b, double c, double d, double e, double f);
void SetVoiceParamFloatPair(uint32_t voice, double first, double second);
// The indexed setters refuse an index outside 0..7 (reported with it).
void SetVoiceParamArrayOne(uint32_t voice, uint32_t index, double value);
void SetVoiceParamMatrix(uint32_t voice, uint32_t row, uint32_t column, double value);
void SetVoiceParamArrayTwo(uint32_t voice, uint32_t index, double value);
void SetVoiceParamWord396(uint32_t voice, uint32_t word);
void SetVoiceParamWord400(uint32_t voice, uint32_t word);
void SetVoiceParamWord408(uint32_t voice, uint32_t word);
void SetVoiceParamWord412(uint32_t voice, uint32_t word);

// Command requests: each a clear step, then a set step, of the command word.
void RequestVoiceStart(uint32_t voice);
void RequestVoiceStop(uint32_t voice);
void RequestVoiceHalt(uint32_t voice);
void MarkVoiceParamsChanged(uint32_t voice);
void SetVoiceLoopMode(uint32_t voice, uint32_t mode);

std::span<const GuestFunctionDef> PoolVoiceGuestFunctions();
std::span<GuestGlobalBase* const> PoolVoiceGuestGlobals();

}  // namespace korvend::soundengine
