/*
 * Implements the front end's handle on a voice: it creates and destroys the voice, writes playback
 * values into the shared parameter record and raises request bits in the shared command word. The
 * setters only store values; nothing here plays sound. The engine side reads both records during
 * its pass and clears the command word afterwards, so requests made between two passes combine
 * into one word.
 */
#include "soundengine/voices/pool_voice.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/voices/engine_voice.h"
#include "soundengine/voices/voice_pool.h"
#include "soundengine/voices/voices_constants.h"

namespace korvend::soundengine {
namespace {

constexpr uint32_t kPoolVoiceAlignment = 4;
constexpr uint32_t kLoopModeOn = 1;

// Calls reach these entries by slot number, so their order is fixed: delete is slot 3 and init is
// slot 4, as in the engine voice's table.
GuestClassTable<7> kPoolVoiceTable{
    "kPoolVoiceTable",
    {GuestSlot<&ReleaseAndDeleteObject>(), GuestSlot<&GetSampleBufferAddress>(),
     GuestSlot<&GetSampleBuffer1Address>(), GuestSlot<&DeletePoolVoice>(), GuestSlot<&InitPoolVoice>(),
     GuestSlot<&CleanupPoolVoice>(), GuestSlot<&GetVoiceElementAlignment>()}};

PoolVoice& Voice(uint32_t voice) { return *GuestRecord<PoolVoice>(voice); }
VoiceParamRecord& Params(uint32_t voice) { return *GuestRecord<VoiceParamRecord>(Voice(voice).element.paramRecord); }
be_u32& Command(uint32_t voice) { return GuestRecord<VoiceStateRecord>(Voice(voice).element.stateRecord)->command; }

// Clear and Set read the whole command word and write it back, which leaves the other request bits
// as they were.
void Clear(uint32_t voice, uint32_t bits) { Command(voice) = Command(voice) & ~bits; }
void Set(uint32_t voice, uint32_t bits) { Command(voice) = Command(voice) | bits; }

// Accepts 0 to 7. The index is unsigned, so a negative value passed in arrives as a huge one and
// is refused too. A refusal is reported, and the caller then writes nothing.
bool IndexFits(uint32_t index) {
  if (index < kVoiceParamChannels) return true;
  ReportEngineErrorWithValue(kReportError, kTextVoiceParamIndexRefused.address(), index);
  return false;
}

}  // namespace

// Construction must come before the init call, since it installs the table that the call goes
// through. If init fails, the delete slot is called with flag 1, which also frees the block, and
// the caller gets 0.
uint32_t CreatePoolVoice(uint32_t heap, uint32_t ownerWord, uint32_t poolIndex) {
  const uint32_t voice = AllocZeroedFromAllocator(sizeof(PoolVoice), heap, kTagPoolVoice.address(), kPoolVoiceAlignment);
  if (voice == 0u) {
    ReportEngineErrorByCode(kReportError, kTextPoolVoiceNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  ConstructPoolVoice(voice, heap, ownerWord, poolIndex);
  if (CallVirtual<uint32_t>(voice, kElementSlotInit) == 0u) {
    CallVirtual<uint32_t>(voice, kElementSlotDelete, 1u);
    return 0;
  }
  return voice;
}

uint32_t ConstructPoolVoice(uint32_t voice, uint32_t heap, uint32_t ownerWord, uint32_t poolIndex) {
  ConstructVoiceElement(voice, heap, ownerWord, 1);
  PoolVoice& v = Voice(voice);
  v.node = EngineListNode{};
  v.word = 0;
  // Written after ConstructVoiceElement, so that the pool voice's slots are the ones in force when
  // construction ends.
  v.element.table = kPoolVoiceTable.address();
  v.ring = 0;
  v.ownerSound = 0;
  v.level = 0;
  v.frontIndex = 0;
  v.engineIndex = 0;
  v.bankWord = 0;
  v.sourceEnd = 0;
  v.poolIndex = poolIndex;
  return voice;
}

// Hands the table back to the base element, then frees the block only if bit 0 of flags is set.
// After a free the returned address must not be used.
uint32_t DeletePoolVoice(uint32_t voice, uint32_t flags) {
  Voice(voice).element.table = kPoolVoiceTable.address();
  RestoreVoiceElementTable(voice);
  if ((flags & 1u) != 0u) FreeTaggedBlock(voice, sizeof(PoolVoice));
  return voice;
}

// The reset runs only after the records have been allocated; without them init returns 0 and the
// voice is not reset.
uint32_t InitPoolVoice(uint32_t voice) {
  if (AllocateElementRecords(voice) == 0u) return 0;
  ResetPoolVoice(voice);
  return 1;
}

// The sample buffers go first, while the records still exist. A voice whose init failed may have
// no state record, and then that step is skipped.
void CleanupPoolVoice(uint32_t voice) {
  if (Voice(voice).element.stateRecord != 0u) FreeSampleBuffers(voice);
  FreeElementRecords(voice);
}

// Reads the shared state record, so the value is what the engine voice last reported, not the
// effect of a request made since. The record must exist.
uint32_t GetPoolVoiceStatus(uint32_t voice) {
  return GuestRecord<VoiceStateRecord>(Voice(voice).element.stateRecord)->state;
}
int32_t GetPoolVoiceLevel(uint32_t voice) { return Voice(voice).level; }
void SetPoolVoiceBankWord(uint32_t voice, uint32_t word) { Voice(voice).bankWord = word; }
void MarkVoiceSourceEnd(uint32_t voice) { Voice(voice).sourceEnd = 1; }

// Only the low byte of word is kept as the channel count, so 0x0102 stores 2. The rate is narrowed
// from double to float, as in the other float setters.
void SetVoiceFormat(uint32_t voice, uint32_t word, double rate) {
  Params(voice).channels = static_cast<uint8_t>(word & 0xFFu);
  Params(voice).sourceRate = static_cast<float>(rate);
}
void SetVoiceParamByte1(uint32_t voice, uint32_t word) { Params(voice).positionMode = static_cast<uint8_t>(word & 0xFFu); }
void SetVoiceParamFloat8(uint32_t voice, double value) { Params(voice).modeValue = static_cast<float>(value); }
void SetVoiceParamFloat12(uint32_t voice, double value) { Params(voice).rate = static_cast<float>(value); }
void SetVoiceParamFloat16(uint32_t voice, double value) { Params(voice).scalar = static_cast<float>(value); }

// The order of the arguments is the order in outputGains, and ApplyEngineVoiceParams passes them
// on to the envelope in that same order.
void SetVoiceParamSixFloats(uint32_t voice, double a, double b, double c, double d, double e, double f) {
  const double values[] = {a, b, c, d, e, f};
  for (uint32_t i = 0; i < 6u; ++i) Params(voice).outputGains[i] = static_cast<float>(values[i]);
}

void SetVoiceParamFloatPair(uint32_t voice, double first, double second) {
  Params(voice).pairFirst = static_cast<float>(first);
  Params(voice).pairSecond = static_cast<float>(second);
}

void SetVoiceParamArrayOne(uint32_t voice, uint32_t index, double value) {
  if (IndexFits(index)) Params(voice).direct[index] = static_cast<float>(value);
}

void SetVoiceParamMatrix(uint32_t voice, uint32_t row, uint32_t column, double value) {
  // The row is checked first and a bad one ends the test, so a call with both indexes out of range
  // reports only the row.
  if (IndexFits(row) && IndexFits(column)) Params(voice).matrix[row][column] = static_cast<float>(value);
}

void SetVoiceParamArrayTwo(uint32_t voice, uint32_t index, double value) {
  if (IndexFits(index)) Params(voice).indexed[index] = static_cast<float>(value);
}

void SetVoiceParamWord396(uint32_t voice, uint32_t word) { Params(voice).word396 = word; }
void SetVoiceParamWord400(uint32_t voice, uint32_t word) { Params(voice).word400 = word; }
void SetVoiceParamWord408(uint32_t voice, uint32_t word) { Params(voice).sourceId = word; }
void SetVoiceParamWord412(uint32_t voice, uint32_t word) { Params(voice).word412 = word; }

// Start, stop and halt exclude each other: each request clears the other two bits before setting
// its own, so the last one before a pass wins. With stop and params pending (0x22), a start
// request gives 0x21: stop is gone and the params bit survives.
void RequestVoiceStart(uint32_t voice) {
  Clear(voice, kVoiceCommandHalt);
  Clear(voice, kVoiceCommandStop);
  Set(voice, kVoiceCommandStart);
}

void RequestVoiceStop(uint32_t voice) {
  Clear(voice, kVoiceCommandStart);
  Clear(voice, kVoiceCommandHalt);
  Set(voice, kVoiceCommandStop);
}

void RequestVoiceHalt(uint32_t voice) {
  Clear(voice, kVoiceCommandStart);
  Clear(voice, kVoiceCommandStop);
  Set(voice, kVoiceCommandHalt);
}

// The parameter setters above do not touch the command word, so this bit has to be raised
// separately after a group of changes.
void MarkVoiceParamsChanged(uint32_t voice) { Set(voice, kVoiceCommandParams); }

// Any mode other than 1 means off. One of the two bits is set and the other cleared, so a later
// call before the pass replaces the earlier one: on followed by off turns 0x08 into 0x10.
void SetVoiceLoopMode(uint32_t voice, uint32_t mode) {
  if (mode == kLoopModeOn) {
    Set(voice, kVoiceCommandLoopOn);
    Clear(voice, kVoiceCommandLoopOff);
  } else {
    Clear(voice, kVoiceCommandLoopOn);
    Set(voice, kVoiceCommandLoopOff);
  }
}

std::span<const GuestFunctionDef> PoolVoiceGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreatePoolVoice),        GUEST_FUNCTION(ConstructPoolVoice),
      GUEST_FUNCTION(DeletePoolVoice),        GUEST_FUNCTION(InitPoolVoice),
      GUEST_FUNCTION(CleanupPoolVoice),       GUEST_FUNCTION(GetPoolVoiceStatus),
      GUEST_FUNCTION(GetPoolVoiceLevel),      GUEST_FUNCTION(SetPoolVoiceBankWord),
      GUEST_FUNCTION(MarkVoiceSourceEnd),     GUEST_FUNCTION(SetVoiceFormat),
      GUEST_FUNCTION(SetVoiceParamByte1),     GUEST_FUNCTION(SetVoiceParamFloat8),
      GUEST_FUNCTION(SetVoiceParamFloat12),   GUEST_FUNCTION(SetVoiceParamFloat16),
      GUEST_FUNCTION(SetVoiceParamSixFloats), GUEST_FUNCTION(SetVoiceParamFloatPair),
      GUEST_FUNCTION(SetVoiceParamArrayOne),  GUEST_FUNCTION(SetVoiceParamMatrix),
      GUEST_FUNCTION(SetVoiceParamArrayTwo),  GUEST_FUNCTION(SetVoiceParamWord396),
      GUEST_FUNCTION(SetVoiceParamWord400),   GUEST_FUNCTION(SetVoiceParamWord408),
      GUEST_FUNCTION(SetVoiceParamWord412),   GUEST_FUNCTION(RequestVoiceStart),
      GUEST_FUNCTION(RequestVoiceStop),       GUEST_FUNCTION(RequestVoiceHalt),
      GUEST_FUNCTION(MarkVoiceParamsChanged), GUEST_FUNCTION(SetVoiceLoopMode),
  };
  return functions;
}

std::span<GuestGlobalBase* const> PoolVoiceGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kPoolVoiceTable};
  return globals;
}

}  // namespace korvend::soundengine
