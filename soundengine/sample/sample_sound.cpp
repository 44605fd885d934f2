/*
 * Builds, runs and takes down sample sounds, which are records in guest memory named by their
 * address. A create call allocates a zeroed record, gives it its class table and lets
 * PrepareSampleSound join span queue, reader and voice. After StartSampleSound, repeated
 * UpdateSampleSound calls move data from the reader through the queue to the voice and let the
 * status follow the voice. A stop or halt of a running sound is just a request, which a later
 * update completes by setting the status to idle. ReleaseSampleSound needs that idle status before
 * it takes the parts down, so it runs the updates itself.
 */
#include "soundengine/sample/sample_sound.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/engine_thread.h"
#include "soundengine/core/update_worker.h"
#include "soundengine/sample/sample_constants.h"
#include "soundengine/sample/sample_readers.h"
#include "soundengine/stream/span_queue.h"
#include "soundengine/voices/pool_voice.h"
#include "soundengine/voices/pool_voice_spans.h"
#include "soundengine/voices/voice_bank.h"
#include "soundengine/voices/voice_pool.h"

#include <chrono>
#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr int32_t kSoundKind = 2;
constexpr uint32_t kSoundAlignment = 4;
constexpr uint32_t kRingJoin = 1;
constexpr uint32_t kRingNodes = 6;
constexpr int32_t kRingAllocatorKind = 2;
constexpr uint32_t kReaderPasses = 3;
constexpr uint32_t kReleasePollMs = 1;
constexpr auto kReleaseLogInterval = std::chrono::seconds(1);
// A sound without a reader has nothing buffered.
constexpr float kNoReaderTime = 0.0f;
constexpr uint32_t kPoolByteMask = 0xFFu;
// Voice statuses the stop completion and the status polling tell apart.
constexpr uint32_t kVoiceStatusStopped = 1;
constexpr uint32_t kVoiceStatusBuffered = 3;
constexpr uint32_t kVoiceStatusRunning = 4;
constexpr uint32_t kVoiceParamLevelAt = 404;

// The voice context's words the sounds use.
constexpr uint32_t kContextAllocatorAt = 4;
constexpr uint32_t kContextBankAt = 172;
constexpr uint32_t kContextWorkerAt = 176;

// The create record's words.
constexpr uint32_t kRecordContextAt = 0;
constexpr uint32_t kRecordBankWordAt = 4;
constexpr uint32_t kRecordSetupByteAt = 8;
constexpr uint32_t kRecordSetupFloatAt = 12;
constexpr uint32_t kRecordFormatAt = 20;
constexpr uint32_t kRecordPoolWordAt = 24;
constexpr uint32_t kRecordKindAt = 28;
// From word 32 on the record's layout depends on the sound's kind: a memory sound has data address
// and size at 32 and 36, a streamed sound its rate (a float) and request word in the same places.
constexpr uint32_t kRecordMemoryDataAt = 32;
constexpr uint32_t kRecordMemorySizeAt = 36;
constexpr uint32_t kRecordStreamRateAt = 32;
constexpr uint32_t kRecordRequestWordAt = 36;
constexpr uint32_t kRecordDirectoryAt = 40;
constexpr uint32_t kRecordFileNameAt = 44;

// The base table has no create-reader slot. A sound whose format needs a reader must carry one of
// the two derived tables before PrepareSampleSound calls slot 3.
GuestClassTable<4> kSampleSoundTable{
    "kSampleSoundTable",
    {GuestSlot<&DestroySampleSound>(), GuestSlot<&DeleteSampleSound>(), GuestSlot<&ReleaseSampleSound>(), nullptr}};
GuestClassTable<4> kMemorySampleSoundTable{
    "kMemorySampleSoundTable",
    {GuestSlot<&DestroySampleSound>(), GuestSlot<&DeleteMemorySampleSound>(), GuestSlot<&ReleaseSampleSound>(),
     GuestSlot<&CreateMemoryReaderForSound>()}};
GuestClassTable<4> kStreamedSampleSoundTable{
    "kStreamedSampleSoundTable",
    {GuestSlot<&DestroySampleSound>(), GuestSlot<&DeleteStreamedSampleSound>(), GuestSlot<&ReleaseSampleSound>(),
     GuestSlot<&CreateStreamReaderForSound>()}};

SampleSound& Sound(uint32_t sound) { return *GuestRecord<SampleSound>(sound); }
SampleReader& ReaderOf(const SampleSound& s) { return *GuestRecord<SampleReader>(s.reader); }
uint32_t Word(uint32_t address, uint32_t at) { return *GuestRecord<be_u32>(address + at); }
float Float(uint32_t address, uint32_t at) { return *GuestRecord<be_f32>(address + at); }
uint32_t ContextWord(const SampleSound& s, uint32_t at) { return Word(s.voiceContext, at); }
// Format -1 or 3 gives a sound that gets a span queue but no reader, and whose voice is not tied
// to that queue.
bool HasReaderFormat(const SampleSound& s) { return s.sourceFormat >= 0 && s.sourceFormat <= kLastReaderFormat; }
uint32_t ParamRecord(uint32_t voice) { return GuestRecord<PoolVoice>(voice)->element.paramRecord; }
uint32_t StateRecord(uint32_t voice) { return GuestRecord<PoolVoice>(voice)->element.stateRecord; }

// Allocates the record and fills the fields both kinds share. The base table set here is replaced
// by the caller. Returns 0 after reporting when there is no memory.
uint32_t NewSound(uint32_t record, uint32_t size, const GuestGlobalBase& tag, const GuestGlobalBase& noMemory) {
  const uint32_t allocator = Word(Word(record, kRecordContextAt), kContextAllocatorAt);
  const uint32_t sound = AllocTaggedBlock(size, allocator, kSoundKind, tag.address(), kSoundAlignment);
  if (sound == 0u) {
    ReportEngineErrorByCode(kReportError, noMemory.address(), kEngineErrorMemory);
    return 0;
  }
  // Ring, reader, voice and status must start at zero: PrepareSampleSound and ReleaseSampleSound
  // read a zero word as a part that was not obtained, and status 0 is idle.
  std::memset(GuestRecord<uint8_t>(sound), 0, size);
  SampleSound& s = Sound(sound);
  s.table = kSampleSoundTable.address();
  s.voiceContext = Word(record, kRecordContextAt);
  s.bankWord = Word(record, kRecordBankWordAt);
  s.setupByte = Word(record, kRecordSetupByteAt);
  s.setupFloat = Float(record, kRecordSetupFloatAt);
  s.sourceFormat = static_cast<int32_t>(Word(record, kRecordFormatAt));
  // DestroySampleSound goes by this word, not by the class table, when it decides whether to take
  // the sound off the worker's list, so a streamed sound's record must say 1 here.
  s.kind = static_cast<int32_t>(Word(record, kRecordKindAt));
  return sound;
}

// Prepares the sound and sets the voice's word 400; 0 after deleting it.
uint32_t FinishSound(uint32_t sound, uint32_t record, uint32_t word400) {
  if (PrepareSampleSound(sound, record) == 0u) {
    // PrepareSampleSound has already released the parts, so just the block is left to free. The
    // destroy slot would be wrong here, as it also removes a streamed sound from a worker list it
    // has not joined yet.
    CallVirtual<uint32_t>(sound, kSampleSoundSlotDelete, 1u);
    return 0;
  }
  SetVoiceParamWord400(Sound(sound).voice, word400);
  return sound;
}

// The free call needs the size the block was allocated with, so each class's delete slot passes
// its own: 64 bytes for the base, 72 for a memory sound, 80 for a streamed one.
uint32_t DeleteSoundOfSize(uint32_t sound, uint32_t flags, uint32_t size) {
  Sound(sound).table = kSampleSoundTable.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(sound, size);
  return sound;
}

// One reader update; a region count it reports goes to the voice.
void PassReader(SampleSound& s) {
  // The count lives in guest memory because the reader takes it by guest address. It is zeroed
  // first since a reader may return without writing it, as the stream reader does once its table
  // is read.
  GuestStackScratch count(sizeof(be_u32));
  *count.as<be_u32>() = 0u;
  CallVirtual<void>(s.reader, kReaderSlotUpdate, count.address());
  const uint32_t regions = *count.as<be_u32>();
  // Zero means no news, not zero regions, so the voice keeps the count it has.
  if (regions != 0u && s.voice != 0u) {
    SetVoiceParamByte1(s.voice, regions);
    MarkVoiceParamsChanged(s.voice);
  }
}

// Shared body of stop and halt, which differ in the voice call alone. An idle sound is left as it
// is, and a done one turns idle at once because its voice has already stopped. In any other status
// stopFlag is raised, and later updates go to CompleteStop instead of FollowVoice.
void RequestStopOrHalt(uint32_t sound, void (*request)(uint32_t)) {
  SampleSound& s = Sound(sound);
  if (s.status == kSoundIdle) return;
  if (s.status == kSoundDone) {
    s.status = kSoundIdle;
    return;
  }
  if (s.voice != 0u) request(s.voice);
  s.stopFlag = 1;
}

// Runs on each update after a stop request until both sides are at rest: first the voice, then the
// reader. The sound turns idle only when both are.
void CompleteStop(SampleSound& s) {
  // A sound that lost its voice counts as stopped, so a stop can still complete after
  // DetachStolenVoice.
  const uint32_t v = s.voice != 0u ? GetPoolVoiceStatus(s.voice) : kVoiceStatusStopped;
  if (v > kVoiceStatusStopped) return;
  if (s.reader != 0u) {
    // The reader is switched off only after the voice has stopped, and one more pass lets it act
    // on that. A stream reader may need several updates until its feeder is idle, and until then
    // the sound's status does not become idle.
    ReaderOf(s).enable = 0;
    PassReader(s);
    const int32_t state = ReaderOf(s).state;
    if (state != kReaderIdle) {
      if (state == kReaderFault) s.status = kSoundSourceFault;
      return;
    }
  }
  s.status = kSoundIdle;
}

// Carries the voice's status over to a sound with no stop pending. Statuses not named here change
// nothing.
void FollowVoice(SampleSound& s) {
  if (s.voice == 0u) {
    s.status = kSoundDone;
    return;
  }
  const uint32_t v = GetPoolVoiceStatus(s.voice);
  if (v == kVoiceStatusStopped) {
    s.status = kSoundDone;
  } else if ((v == kVoiceStatusBuffered || v == kVoiceStatusRunning) && s.status == kSoundStarted) {
    s.status = kSoundPastStart;
  }
}

}  // namespace

uint32_t CreateMemorySampleSound(uint32_t record) {
  const uint32_t sound = NewSound(record, sizeof(MemorySampleSound), kTagMemorySampleSound, kTextMemorySoundNoMemory);
  if (sound == 0u) return 0;
  MemorySampleSound& m = *GuestRecord<MemorySampleSound>(sound);
  // The derived table has to be in place before FinishSound, which reaches the reader's creation
  // through slot 3.
  m.base.table = kMemorySampleSoundTable.address();
  m.data = Word(record, kRecordMemoryDataAt);
  m.size = Word(record, kRecordMemorySizeAt);
  return FinishSound(sound, record, 0u);
}

uint32_t CreateStreamedSampleSound(uint32_t record) {
  const uint32_t sound =
      NewSound(record, sizeof(StreamedSampleSound), kTagStreamedSampleSound, kTextStreamedSoundNoMemory);
  if (sound == 0u) return 0;
  ConstructStreamedSampleSound(sound, record);
  if (FinishSound(sound, record, 1u) == 0u) return 0;
  // The sound joins the worker's list last, so the worker never gets one without its reader and
  // voice, and the failure paths above have nothing to take off the list.
  AddEngineUpdateChild(ContextWord(Sound(sound), kContextWorkerAt), sound);
  return sound;
}

// Directory and file name are kept as addresses, not copied. The texts must stay valid until
// CreateStreamReaderForSound has joined them, which happens within the same create call.
uint32_t ConstructStreamedSampleSound(uint32_t sound, uint32_t record) {
  StreamedSampleSound& t = *GuestRecord<StreamedSampleSound>(sound);
  t.base.table = kStreamedSampleSoundTable.address();
  t.requestWord = Word(record, kRecordRequestWordAt);
  t.directory = Word(record, kRecordDirectoryAt);
  t.fileName = Word(record, kRecordFileNameAt);
  t.rate = Float(record, kRecordStreamRateAt);
  return sound;
}

// Obtains the parts in the order they depend on each other: the queue, the reader that fills it,
// then the voice. Returns 1, or 0 after releasing whatever was obtained.
uint32_t PrepareSampleSound(uint32_t sound, uint32_t record) {
  SampleSound& s = Sound(sound);
  GuestStackScratch options(sizeof(SpanQueueOptions));
  *options.as<SpanQueueOptions>() = SpanQueueOptions{0u, kRingAllocatorKind};
  s.ring = CreateSpanQueueWithOptions(ContextWord(s, kContextAllocatorAt), kRingJoin, kRingNodes, options.address());
  if (s.ring != 0u && HasReaderFormat(s)) s.reader = CallVirtual<uint32_t>(sound, kSampleSoundSlotCreateReader);
  // No voice is taken when the queue or a needed reader is absent, so a doomed sound cannot steal
  // one from another sound.
  if (s.ring != 0u && (s.reader != 0u || !HasReaderFormat(s))) {
    s.voice = AcquireSoundVoice(sound, record, s.setupByte, static_cast<uint32_t>(int32_t{s.sourceFormat}));
  }
  // This one test covers all three failures, because the voice word stays zero in each. The status
  // is still idle, so the release does not wait.
  if (s.voice == 0u) {
    CallVirtual<void>(sound, kSampleSoundSlotRelease);
    return 0;
  }
  const uint32_t voice = s.voice;
  SetVoiceFormat(voice, s.setupByte, s.setupFloat);
  GuestRecord<PoolVoice>(voice)->ownerSound = sound;
  SetVoiceParamWord396(voice, static_cast<uint32_t>(int32_t{s.sourceFormat}));
  SetPoolVoiceBankWord(voice, s.bankWord);
  // The voice gets the whole pool word, while AcquireSoundVoice uses only its low byte.
  SetVoiceParamWord408(voice, Word(record, kRecordPoolWordAt));
  if (HasReaderFormat(s)) {
    // The reset comes while the voice still holds its earlier queue; only then is this sound's
    // queue put in.
    if (GuestRecord<PoolVoice>(voice)->ring != 0u) ResetPoolVoice(voice);
    GuestRecord<PoolVoice>(voice)->ring = uint32_t{s.ring};
  }
  // The region count stays zero until the reader has found it and PassReader hands it on.
  SetVoiceParamByte1(voice, 0u);
  return 1;
}

// Takes a voice from the pool the record names, or from the bank's choice when it names none, and
// turns to stealing only if that pool has no free voice.
uint32_t AcquireSoundVoice(uint32_t sound, uint32_t record, uint32_t setupByte, uint32_t sourceFormat) {
  const SampleSound& s = Sound(sound);
  const uint32_t bank = ContextWord(s, kContextBankAt);
  const uint32_t poolWord = Word(record, kRecordPoolWordAt);
  // Pool word 0 means no preference, so pool 0 has to be asked for with a higher bit set: 0x102
  // selects pool 2 and 0x100 selects pool 0.
  const uint32_t pool = poolWord != 0u ? (poolWord & kPoolByteMask) : PickBankPoolWithMostFree(bank);
  if (GetBankPoolFreeCount(bank, pool) != 0u) return AcquireBankVoice(bank, pool, setupByte, sourceFormat);
  return StealBankVoice(bank, pool, record, setupByte, sourceFormat, s.bankWord);
}

// Called through slot 3. The reader writes into the sound's queue, so that queue must exist by
// now. Data address and size are handed over without copying the samples.
uint32_t CreateMemoryReaderForSound(uint32_t sound) {
  const MemorySampleSound& m = *GuestRecord<MemorySampleSound>(sound);
  const uint32_t reader = CreateMemorySampleReader(ContextWord(m.base, kContextAllocatorAt), m.base.ring);
  if (reader == 0u) return 0;
  MemorySampleReader& r = *GuestRecord<MemorySampleReader>(reader);
  r.size = uint32_t{m.size};
  r.data = uint32_t{m.data};
  return reader;
}

// Called through slot 3. Creates the reader, joins directory and file name, and starts reading at
// once, before the sound itself is started. No separator is put between the two texts, so the
// directory must bring its own.
uint32_t CreateStreamReaderForSound(uint32_t sound) {
  const StreamedSampleSound& t = *GuestRecord<StreamedSampleSound>(sound);
  const uint32_t reader = CreateStreamSampleReader(ContextWord(t.base, kContextAllocatorAt), t.base.ring);
  if (reader == 0u) return 0;
  const size_t length = std::strlen(GuestRecord<char>(t.directory)) + std::strlen(GuestRecord<char>(t.fileName));
  // 255 characters and the terminator fill the 256-byte path exactly, so a 200-character directory
  // leaves room for a name of 55. Checking here means the copy and append below have room.
  if (length > kSamplePathLimit) {
    ReportEngineError(kReportError, kTextSamplePathTooLong.address());
    CallVirtual<void>(reader, kReaderSlotDestroy);
    return 0;
  }
  GuestStackScratch path(kReaderPathCapacity);
  CopyTextIfFits(path.address(), kReaderPathCapacity, t.directory);
  AppendTextIfFits(path.address(), kReaderPathCapacity, t.fileName);
  // The path buffer ends with this function; the reader keeps a copy of its own.
  SetStreamSampleFile(reader, t.requestWord, path.address());
  CallVirtual<void>(reader, kReaderSlotSetRate, float{t.rate});
  return reader;
}

// Starts or restarts the sound; without a voice nothing happens and the status stays. The status
// is set here, ahead of the voice, and UpdateSampleSound moves it on once the voice reports
// progress.
void StartSampleSound(uint32_t sound) {
  SampleSound& s = Sound(sound);
  if (s.voice == 0u) return;
  if (s.reader != 0u) {
    SampleReader& r = ReaderOf(s);
    // A reader that is running or has submitted its regions keeps its place. Setting its
    // regionIndex back would hand regions over twice.
    if (r.state == kReaderIdle || r.state == kReaderFinished) {
      r.enable = 1;
      r.state = kReaderRunning;
      r.regionIndex = 0;
    }
  }
  RequestVoiceStart(s.voice);
  // SetSampleSoundLoop may have been called while there was no voice, so the remembered word is
  // applied again here. Only the value 1 is.
  if (s.loopWord == 1) SetVoiceLoopMode(s.voice, 1u);
  s.status = kSoundStarted;
  s.stopFlag = 0;
}

void StopSampleSound(uint32_t sound) { RequestStopOrHalt(sound, &RequestVoiceStop); }

void HaltSampleSound(uint32_t sound) { RequestStopOrHalt(sound, &RequestVoiceHalt); }

// Switches the reader off right away instead of leaving that to CompleteStop, so it can wind down
// while the voice is still halting.
void HaltSampleSoundAndReader(uint32_t sound) {
  SampleSound& s = Sound(sound);
  if (HasReaderFormat(s) && s.reader != 0u) ReaderOf(s).enable = 0;
  HaltSampleSound(sound);
}

// One service step, to be repeated for as long as the sound plays or stops. Idle and done sounds
// cost nothing. Otherwise data is moved first and the status judged afterwards, so that the status
// reflects what this step did.
void UpdateSampleSound(uint32_t sound) {
  SampleSound& s = Sound(sound);
  if (s.status == kSoundIdle || s.status == kSoundDone) return;
  if (HasReaderFormat(s) && s.reader != 0u) {
    // Reader and voice take turns: each pass lets the reader put spans in the queue and the voice
    // then work on its queue, so up to three rounds of spans can move in one update.
    for (uint32_t pass = 0; pass < kReaderPasses; ++pass) {
      PassReader(s);
      if (ReaderOf(s).state == kReaderFault) s.status = kSoundSourceFault;
      if (s.voice != 0u) ServicePoolVoiceRing(s.voice);
    }
    const int32_t state = ReaderOf(s).state;
    // Either state tells the voice that no more data will follow. A stream reader with a looping
    // region stays in the running state, so its voice gets no end mark.
    if ((state == kReaderSubmitted || state == kReaderFinished) && s.voice != 0u) MarkVoiceSourceEnd(s.voice);
  }
  if (s.stopFlag == 1) {
    CompleteStop(s);
  } else {
    FollowVoice(s);
  }
}

// Brings the sound to idle, then gives back reader, voice and queue. Each word is zeroed once its
// part is gone, so a second call finds nothing to do. The record itself stays.
void ReleaseSampleSound(uint32_t sound) {
  SampleSound& s = Sound(sound);
  if (s.status != kSoundIdle) {
    HaltSampleSoundAndReader(sound);
    const auto start = std::chrono::steady_clock::now();
    auto nextLog = start + kReleaseLogInterval;
    // The loop updates the sound itself, so it does not depend on another thread doing so, and it
    // has no time limit. A sound that was done turns idle in the halt above and does not sleep at
    // all.
    for (UpdateSampleSound(sound); s.status != kSoundIdle; UpdateSampleSound(sound)) {
      SleepForMilliseconds(kReleasePollMs);
      if (std::chrono::steady_clock::now() < nextLog) continue;
      VELA_LOG("sound", spdlog::level::warn, "sample sound 0x{:08X} still waits for its stop in status {}", sound,
               int32_t{s.status});
      // Moves the next warning on by one second, so a long wait logs about once a second and not
      // every millisecond.
      nextLog += kReleaseLogInterval;
    }
  }
  if (s.reader != 0u) {
    CallVirtual<void>(s.reader, kReaderSlotDestroy);
    s.reader = 0;
  }
  if (s.voice != 0u) {
    ReleaseBankVoice(ContextWord(s, kContextBankAt), s.voice);
    s.voice = 0;
  }
  // The queue goes last, because both the reader and the voice were given its address.
  if (s.ring != 0u) {
    DestroySpanQueue(s.ring);
    s.ring = 0;
  }
}

// The sound leaves the worker's list before its parts go, so the list does not keep the address of
// a freed block. After the delete slot the address is no longer valid.
void DestroySampleSound(uint32_t sound) {
  if (Sound(sound).kind == kStreamedSound) RemoveEngineUpdateChild(ContextWord(Sound(sound), kContextWorkerAt), sound);
  CallVirtual<void>(sound, kSampleSoundSlotRelease);
  CallVirtual<uint32_t>(sound, kSampleSoundSlotDelete, 1u);
}

uint32_t DeleteSampleSound(uint32_t sound, uint32_t flags) {
  return DeleteSoundOfSize(sound, flags, sizeof(SampleSound));
}
uint32_t DeleteMemorySampleSound(uint32_t sound, uint32_t flags) {
  return DeleteSoundOfSize(sound, flags, sizeof(MemorySampleSound));
}
uint32_t DeleteStreamedSampleSound(uint32_t sound, uint32_t flags) {
  return DeleteSoundOfSize(sound, flags, sizeof(StreamedSampleSound));
}

// Offset 32 is the status field, so the result is a SampleSoundStatus value.
uint32_t GetWordAtThirtyTwo(uint32_t sound) { return *GuestRecord<be_u32>(sound + 32); }

// The word is remembered even without a voice, and StartSampleSound applies it later if it is 1.
void SetSampleSoundLoop(uint32_t sound, uint32_t word) {
  SampleSound& s = Sound(sound);
  if (s.voice != 0u) SetVoiceLoopMode(s.voice, word);
  s.loopWord = static_cast<int32_t>(word);
}

int32_t GetSampleSoundLevel(uint32_t sound) {
  const SampleSound& s = Sound(sound);
  return s.voice != 0u ? GetPoolVoiceLevel(s.voice) : 0;
}

// The level is written both to the voice's parameter record and to the voice itself, to keep the
// two equal. Without a voice it is dropped, not remembered.
void SetSampleSoundLevel(uint32_t sound, int32_t level) {
  const SampleSound& s = Sound(sound);
  if (s.voice == 0u) return;
  *GuestRecord<be_i32>(ParamRecord(s.voice) + kVoiceParamLevelAt) = level;
  GuestRecord<PoolVoice>(s.voice)->level = level;
}

uint32_t GetSampleSoundVoiceWord80(uint32_t sound) {
  const SampleSound& s = Sound(sound);
  return s.voice != 0u ? uint32_t{GuestRecord<VoiceStateRecord>(StateRecord(s.voice))->position} : 0u;
}

float GetSampleSoundReaderTime(uint32_t sound) {
  const SampleSound& s = Sound(sound);
  return s.reader != 0u ? CallVirtual<float>(s.reader, kReaderSlotBufferedTime) : kNoReaderTime;
}

// A stream reader looks at this word once, when it reads its region table, so it has to be set
// before that update. The value 1 makes it loop the first region.
void SetReaderWholeLoop(uint32_t sound, uint32_t word) {
  const SampleSound& s = Sound(sound);
  if (s.reader != 0u) ReaderOf(s).wholeLoop = static_cast<int32_t>(word);
}

void MarkSampleSoundParamsChanged(uint32_t sound) {
  if (Sound(sound).voice != 0u) MarkVoiceParamsChanged(Sound(sound).voice);
}

// A yes holds only until ReleaseSampleSound or DetachStolenVoice zeroes the voice word.
uint32_t HasSampleSoundVoice(uint32_t sound) { return Sound(sound).voice != 0u ? 1u : 0u; }

// This setter and those below keep nothing in the sound's own record, so a value set on one voice
// does not carry over to another.
void SetSoundVoiceFloatAtEight(uint32_t sound, double value) { SetVoiceParamFloat8(Sound(sound).voice, value); }
void SetSoundVoiceFloatAtTwelve(uint32_t sound, double value) { SetVoiceParamFloat12(Sound(sound).voice, value); }
void SetSoundVoiceFloatAtSixteen(uint32_t sound, double value) { SetVoiceParamFloat16(Sound(sound).voice, value); }
void SetSoundVoiceSixFloats(uint32_t sound, double a, double b, double c, double d, double e, double f) {
  SetVoiceParamSixFloats(Sound(sound).voice, a, b, c, d, e, f);
}
void SetSoundVoiceFloatPair(uint32_t sound, double first, double second) {
  SetVoiceParamFloatPair(Sound(sound).voice, first, second);
}
void SetSoundVoiceFloatInArrayOne(uint32_t sound, uint32_t index, double value) {
  SetVoiceParamArrayOne(Sound(sound).voice, index, value);
}
void SetSoundVoiceMatrixFloat(uint32_t sound, uint32_t row, uint32_t column, double value) {
  SetVoiceParamMatrix(Sound(sound).voice, row, column, value);
}
void SetSoundVoiceFloatInArrayTwo(uint32_t sound, uint32_t index, double value) {
  SetVoiceParamArrayTwo(Sound(sound).voice, index, value);
}
void SetSampleSoundParam412(uint32_t sound, uint32_t word) { SetVoiceParamWord412(Sound(sound).voice, word); }

std::span<const GuestFunctionDef> SampleSoundGuestFunctions() {
  // Static, because the returned span points into this array after the call has ended.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateMemorySampleSound),      GUEST_FUNCTION(CreateStreamedSampleSound),
      GUEST_FUNCTION(ConstructStreamedSampleSound), GUEST_FUNCTION(PrepareSampleSound),
      GUEST_FUNCTION(AcquireSoundVoice),            GUEST_FUNCTION(CreateMemoryReaderForSound),
      GUEST_FUNCTION(CreateStreamReaderForSound),   GUEST_FUNCTION(StartSampleSound),
      GUEST_FUNCTION(StopSampleSound),              GUEST_FUNCTION(HaltSampleSound),
      GUEST_FUNCTION(HaltSampleSoundAndReader),     GUEST_FUNCTION(ReleaseSampleSound),
      GUEST_FUNCTION(DestroySampleSound),           GUEST_FUNCTION(DeleteSampleSound),
      GUEST_FUNCTION(DeleteMemorySampleSound),      GUEST_FUNCTION(DeleteStreamedSampleSound),
      GUEST_FUNCTION(GetWordAtThirtyTwo),           GUEST_FUNCTION(SetSampleSoundLoop),
      GUEST_FUNCTION(GetSampleSoundLevel),          GUEST_FUNCTION(SetSampleSoundLevel),
      GUEST_FUNCTION(GetSampleSoundVoiceWord80),    GUEST_FUNCTION(GetSampleSoundReaderTime),
      GUEST_FUNCTION(SetReaderWholeLoop),           GUEST_FUNCTION(MarkSampleSoundParamsChanged),
      GUEST_FUNCTION(HasSampleSoundVoice),          GUEST_FUNCTION(SetSoundVoiceFloatAtEight),
      GUEST_FUNCTION(SetSoundVoiceFloatAtTwelve),   GUEST_FUNCTION(SetSoundVoiceFloatAtSixteen),
      GUEST_FUNCTION(SetSoundVoiceSixFloats),       GUEST_FUNCTION(SetSoundVoiceFloatPair),
      GUEST_FUNCTION(SetSoundVoiceFloatInArrayOne), GUEST_FUNCTION(SetSoundVoiceMatrixFloat),
      GUEST_FUNCTION(SetSoundVoiceFloatInArrayTwo), GUEST_FUNCTION(SetSampleSoundParam412),
  };
  return functions;
}

std::span<GuestGlobalBase* const> SampleSoundGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kSampleSoundTable, &kMemorySampleSoundTable,
                                             &kStreamedSampleSoundTable};
  return globals;
}

}  // namespace korvend::soundengine
