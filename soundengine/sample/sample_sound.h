#pragma once
// A sample sound is one playing sound of the engine: a pool voice taken
// from the engine's voice bank, a span queue through which the voice gets
// its data and, for source formats 0-2, a sample reader that fills it. The
// memory sound's data lies in memory; the streamed sound's is read from a
// file, and the engine's update pass services it (it joins the update
// worker's child list). Slots: 0 destroy, 1 delete (flag bit 0: free), 2
// release, 3 create the reader.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kSampleSoundSlotDestroy = 0;
inline constexpr uint32_t kSampleSoundSlotDelete = 1;
inline constexpr uint32_t kSampleSoundSlotRelease = 2;
inline constexpr uint32_t kSampleSoundSlotCreateReader = 3;
// Source formats up to this one are fed through a sample reader.
inline constexpr int32_t kLastReaderFormat = 2;
// Directory and file name of a streamed sound together.
inline constexpr uint32_t kSamplePathLimit = 255;

enum SampleSoundStatus : int32_t {
  kSoundIdle = 0,
  kSoundStarted = 1,
  kSoundPastStart = 2,
  kSoundDone = 3,
  kSoundSourceFault = 4,
};

enum SampleSoundKind : int32_t {
  kMemorySound = 0,
  kStreamedSound = 1,
};

struct SampleSound {
  be_u32 table;
  be_u32 previous;  // on the update worker's child list
  be_u32 next;
  be_u32 cleared12;
  be_u32 voiceContext;
  be_u32 bankWord;
  be_u32 setupByte;
  be_f32 setupFloat;
  be_i32 status;
  be_u32 ring;
  be_u32 reader;
  be_u32 voice;
  be_i32 stopFlag;
  be_i32 loopWord;
  be_i32 sourceFormat;
  be_i32 kind;
};
KORVEND_RECORD_SIZE(SampleSound, 64);
KORVEND_FIELD_AT(SampleSound, status, 32);
KORVEND_FIELD_AT(SampleSound, voice, 44);
KORVEND_FIELD_AT(SampleSound, kind, 60);

struct MemorySampleSound {
  SampleSound base;
  be_u32 data;
  be_u32 size;
};
KORVEND_RECORD_SIZE(MemorySampleSound, 72);

struct StreamedSampleSound {
  SampleSound base;
  be_u32 requestWord;
  be_u32 directory;
  be_u32 fileName;
  be_f32 rate;
};
KORVEND_RECORD_SIZE(StreamedSampleSound, 80);

// The sound, or 0 (no memory: code -3; no ring, reader or voice).
uint32_t CreateMemorySampleSound(uint32_t record);
uint32_t CreateStreamedSampleSound(uint32_t record);
uint32_t ConstructStreamedSampleSound(uint32_t sound, uint32_t record);
uint32_t PrepareSampleSound(uint32_t sound, uint32_t record);
uint32_t AcquireSoundVoice(uint32_t sound, uint32_t record, uint32_t setupByte, uint32_t sourceFormat);
uint32_t CreateMemoryReaderForSound(uint32_t sound);
uint32_t CreateStreamReaderForSound(uint32_t sound);

void StartSampleSound(uint32_t sound);
void StopSampleSound(uint32_t sound);
void HaltSampleSound(uint32_t sound);
void HaltSampleSoundAndReader(uint32_t sound);
void UpdateSampleSound(uint32_t sound);
// Waits, a millisecond a round, until a started sound's stop completes.
void ReleaseSampleSound(uint32_t sound);
void DestroySampleSound(uint32_t sound);
uint32_t DeleteSampleSound(uint32_t sound, uint32_t flags);
uint32_t DeleteMemorySampleSound(uint32_t sound, uint32_t flags);
uint32_t DeleteStreamedSampleSound(uint32_t sound, uint32_t flags);

uint32_t GetWordAtThirtyTwo(uint32_t sound);
void SetSampleSoundLoop(uint32_t sound, uint32_t word);
int32_t GetSampleSoundLevel(uint32_t sound);
void SetSampleSoundLevel(uint32_t sound, int32_t level);
uint32_t GetSampleSoundVoiceWord80(uint32_t sound);
float GetSampleSoundReaderTime(uint32_t sound);
void SetReaderWholeLoop(uint32_t sound, uint32_t word);
void MarkSampleSoundParamsChanged(uint32_t sound);
uint32_t HasSampleSoundVoice(uint32_t sound);

// Forwarded to the voice; callers check HasSampleSoundVoice first.
void SetSoundVoiceFloatAtEight(uint32_t sound, double value);
void SetSoundVoiceFloatAtTwelve(uint32_t sound, double value);
void SetSoundVoiceFloatAtSixteen(uint32_t sound, double value);
void SetSoundVoiceSixFloats(uint32_t sound, double a, double b, double c, double d, double e, double f);
void SetSoundVoiceFloatPair(uint32_t sound, double first, double second);
void SetSoundVoiceFloatInArrayOne(uint32_t sound, uint32_t index, double value);
void SetSoundVoiceMatrixFloat(uint32_t sound, uint32_t row, uint32_t column, double value);
void SetSoundVoiceFloatInArrayTwo(uint32_t sound, uint32_t index, double value);
void SetSampleSoundParam412(uint32_t sound, uint32_t word);

std::span<const GuestFunctionDef> SampleSoundGuestFunctions();
std::span<GuestGlobalBase* const> SampleSoundGuestGlobals();

}  // namespace korvend::soundengine
