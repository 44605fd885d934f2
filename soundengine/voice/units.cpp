/*
 * Constructs and deletes the units a streamed voice is made of, along with its channel reader, the
 * stream sound and the block decoder, and owns the class tables their virtual calls go through. A
 * constructor first resets the shared object prefix and installs the table, then sets the unit's
 * own fields to a neutral state. The deleters share two helpers that step the table back to a base
 * and free the memory only when bit 0 of flags is set. That bit lets one deleter serve both units
 * embedded in a voice and objects with their own allocation.
 */
#include "soundengine/voice/units.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/voice/channel_reader.h"
#include "soundengine/voice/envelope.h"
#include "soundengine/voice/filter_bank.h"
#include "soundengine/voice/resampler.h"
#include "soundengine/voice/voice_constants.h"
#include "soundengine/voice/voice_control.h"

#include <cstring>

namespace korvend::soundengine {

// The stream sound's set-up belongs to the stream feed, which is not built
// yet: this one refuses, so CreateStreamSound answers 0.
uint32_t InitStreamSound(uint32_t /*sound*/, uint32_t /*record*/) {
  ReportEngineError(kReportError, kTextStreamSoundInitMissing.address());
  return 0;
}

namespace {

constexpr uint32_t kStreamSoundAlignment = 4;

// The unit tables keep one order, process in slot 0 and delete in slot 1, matching
// kUnitSlotProcess and kUnitSlotDelete. Callers reach slots by number, so the order must not
// change.
GuestClassTable<2> kEnvelopeUnitTable{"kEnvelopeUnitTable",
                                      {GuestSlot<&ProcessEnvelopeUnit>(), GuestSlot<&DeleteEnvelopeUnit>()}};
GuestClassTable<2> kFilterBankUnitTable{"kFilterBankUnitTable",
                                        {GuestSlot<&ProcessFilterBank>(), GuestSlot<&DeleteFilterBankUnit>()}};
GuestClassTable<2> kResamplerUnitTable{"kResamplerUnitTable",
                                       {GuestSlot<&ProcessResampler>(), GuestSlot<&DeleteResamplerUnit>()}};
GuestClassTable<2> kDelayUnitTable{"kDelayUnitTable",
                                   {GuestSlot<&ProcessDelayUnit>(), GuestSlot<&DeleteDelayUnit>()}};
GuestClassTable<2> kPauseUnitTable{"kPauseUnitTable",
                                   {GuestSlot<&ProcessPauseUnit>(), GuestSlot<&DeletePauseUnit>()}};
GuestClassTable<2> kChannelReaderTable{"kChannelReaderTable",
                                       {GuestSlot<&ProcessChannelReader>(), GuestSlot<&DeleteChannelReader>()}};
// A section has no process slot of its own, so its deleter sits in slot 0.
GuestClassTable<1> kFilterSectionTable{"kFilterSectionTable", {GuestSlot<&DeleteFilterSection>()}};
// Slots 0 and 3 (the feed and the release) come with the stream feed.
GuestClassTable<4> kStreamSoundTable{
    "kStreamSoundTable", {nullptr, GuestSlot<&DeleteStreamSound>(), GuestSlot<&InitStreamSound>(), nullptr}};
// Slot 1 (the decode step of each mode) comes with the decoders.
GuestClassTable<3> kStreamDecoderBaseTable{
    "kStreamDecoderBaseTable",
    {GuestSlot<&DeleteSelf>(), GuestSlot<&DoNothingUnitMethod>(), GuestSlot<&DeleteStreamDecoderBase>()}};
// Slot 0 takes only the object and passes it on to slot 2 with flag 1, so calling it destroys and
// frees the decoder.
GuestClassTable<3> kBlockStreamDecoderTable{
    "kBlockStreamDecoderTable",
    {GuestSlot<&DeleteSelf>(), GuestSlot<&DoNothingUnitMethod>(), GuestSlot<&DeleteBlockStreamDecoder>()}};

// Must run before a unit's own fields are set and never on a linked unit, as it wipes the whole
// prefix.
void ConstructUnitPrefix(uint32_t unit, uint32_t table, uint32_t owner, uint32_t name) {
  EngineObject& o = *GuestRecord<EngineObject>(unit);
  // Clears first, because the assignment would also erase the table, name and allocator written
  // below.
  o = EngineObject{};
  o.table = table;
  o.name = name;
  o.allocator = owner;
}

// Ends at `table`; frees `size` bytes when bit 0 of flags is set.
uint32_t DeleteWithTable(uint32_t object, uint32_t flags, uint32_t table, uint32_t size) {
  *GuestRecord<be_u32>(object) = table;
  // Flags 1 and 3 free the block, 0 and 2 leave it. The size must be that of the whole allocated
  // object.
  if ((flags & 1u) != 0u) FreeTaggedBlock(object, size);
  return object;
}

// Own table, then the root's.
uint32_t DeleteUnit(uint32_t unit, uint32_t flags, uint32_t table, uint32_t size) {
  // The object passes through its own class's table and ends with the root's, as a chain of
  // destructors would leave it.
  GuestRecord<EngineObject>(unit)->table = table;
  return DeleteWithTable(unit, flags, EngineObjectRootTable(), size);
}

}  // namespace

void ConstructEnvelopeUnit(uint32_t unit, uint32_t owner, uint32_t name) {
  ConstructUnitPrefix(unit, kEnvelopeUnitTable.address(), owner, name);
  EnvelopeUnit& u = *GuestRecord<EnvelopeUnit>(unit);
  u.level = kEnvelopeBaseLevel;
  u.counter = 0;
  u.segmentIndex = 0;
  u.mainTable = EnvelopeTable{};
  u.releaseTable = EnvelopeTable{};
  // Holds the address of one of the two tables above; 0 means neither is running yet.
  u.activeTable = 0;
  u.delayFrames = u.attackFrames = u.holdFrames = u.decayFrames = u.releaseFrames = 0;
  u.sustainLevel = kEnvelopeSustainSeed;
  // Target and current volume start from the same seed, so a new unit has no volume ramp pending.
  u.targetVolume = kEnvelopeVolumeSeed;
  u.currentVolume = kEnvelopeVolumeSeed;
  u.stage = kStageIdle;
}

void ConstructFilterBankUnit(uint32_t unit, uint32_t owner, uint32_t name) {
  ConstructUnitPrefix(unit, kFilterBankUnitTable.address(), owner, name);
  FilterBankUnit& u = *GuestRecord<FilterBankUnit>(unit);
  for (FilterSection& s : u.sections) {
    // The reset clears the section's table word as well, so the table is written after it.
    s = FilterSection{};
    s.table = kFilterSectionTable.address();
  }
  u.filterParameter = kFilterBankParameter;
  u.firstCutoff = kFloatZero;
  u.secondCutoff = kFloatZero;
}

void ConstructResamplerUnit(uint32_t unit, uint32_t owner, uint32_t name) {
  ConstructUnitPrefix(unit, kResamplerUnitTable.address(), owner, name);
  ResamplerUnit& u = *GuestRecord<ResamplerUnit>(unit);
  // A neutral ratio until the voice's set-up replaces it with pitch factor times rate ratio.
  u.ratio = kFloatOne;
  u.position = kFloatZero;
  for (uint32_t k = 0; k < kVoiceChannels; ++k) {
    u.older[k] = kFloatZero;
    u.newer[k] = kFloatZero;
    // Marks the zeros in older and newer as placeholders rather than source samples, separately
    // for each channel.
    u.first[k] = 1;
  }
}

void ConstructDelayUnit(uint32_t unit, uint32_t owner, uint32_t name) {
  ConstructUnitPrefix(unit, kDelayUnitTable.address(), owner, name);
  DelayUnit& u = *GuestRecord<DelayUnit>(unit);
  u.duration = kFloatZero;
  u.elapsed = 0;
  u.active = 0;
}

void ConstructPauseUnit(uint32_t unit, uint32_t owner, uint32_t name) {
  ConstructUnitPrefix(unit, kPauseUnitTable.address(), owner, name);
  // 0 means running. SetStreamVoiceVolume compares this word with 1 to choose between a ramp and
  // an immediate change.
  GuestRecord<PauseUnit>(unit)->paused = 0;
}

void ConstructChannelReader(uint32_t reader, uint32_t owner, uint32_t name, uint32_t format, uint32_t count,
                            uint32_t rings, uint32_t before, float value, uint32_t after, uint32_t context) {
  ConstructUnitPrefix(reader, kChannelReaderTable.address(), owner, name);
  ChannelReader& r = *GuestRecord<ChannelReader>(reader);
  r.format = format;
  r.value = value;
  r.ringCount = count;
  // All eight entries are cleared first, so those beyond count read as no ring.
  for (be_u32& ring : r.rings) ring = 0;
  const be_u32* from = GuestRecord<be_u32>(rings);
  // Bounded by count and by the size of the array: a count of 2 fills entries 0 and 1. These are
  // copies, so the rings must exist before the reader is made, and later changes to the voice's
  // own list do not reach it.
  for (uint32_t j = 0; j < count && j < kVoiceChannels; ++j) r.rings[j] = from[j];
  r.beforeRead = before;
  r.afterRead = after;
  r.context = context;
  r.framesDelivered = 0;
}

// Zeroes everything, the state pointer included; CreateBlockDecoder sets that pointer afterwards.
uint32_t ConstructBlockStreamDecoder(uint32_t decoder) {
  std::memset(GuestRecord<uint8_t>(decoder), 0, sizeof(BlockStreamDecoder));
  GuestRecord<BlockStreamDecoder>(decoder)->head.table = kBlockStreamDecoderTable.address();
  return decoder;
}

uint32_t DeleteEnvelopeUnit(uint32_t unit, uint32_t flags) {
  return DeleteUnit(unit, flags, kEnvelopeUnitTable.address(), sizeof(EnvelopeUnit));
}

uint32_t DeleteFilterBankUnit(uint32_t unit, uint32_t flags) {
  FilterBankUnit& u = *GuestRecord<FilterBankUnit>(unit);
  u.header.table = kFilterBankUnitTable.address();
  // The sections lie inside the unit, so only their table words are reset. Their memory goes with
  // the unit or the voice around it.
  for (FilterSection& s : u.sections) s.table = kFilterSectionTable.address();
  return DeleteUnit(unit, flags, kFilterBankUnitTable.address(), sizeof(FilterBankUnit));
}

uint32_t DeleteResamplerUnit(uint32_t unit, uint32_t flags) {
  return DeleteUnit(unit, flags, kResamplerUnitTable.address(), sizeof(ResamplerUnit));
}

uint32_t DeleteDelayUnit(uint32_t unit, uint32_t flags) {
  return DeleteUnit(unit, flags, kDelayUnitTable.address(), sizeof(DelayUnit));
}

uint32_t DeletePauseUnit(uint32_t unit, uint32_t flags) {
  return DeleteUnit(unit, flags, kPauseUnitTable.address(), sizeof(PauseUnit));
}

// Unlike the units embedded in the voice, a reader has its own allocation, so
// ReleaseStreamVoiceParts calls this through slot 1 with flag 1.
uint32_t DeleteChannelReader(uint32_t reader, uint32_t flags) {
  return DeleteUnit(reader, flags, kChannelReaderTable.address(), sizeof(ChannelReader));
}

uint32_t DeleteFilterSection(uint32_t section, uint32_t flags) {
  return DeleteWithTable(section, flags, kFilterSectionTable.address(), sizeof(FilterSection));
}

// Has no base to step back to, so it ends at its own table.
uint32_t DeleteStreamSound(uint32_t sound, uint32_t flags) {
  return DeleteWithTable(sound, flags, kStreamSoundTable.address(), sizeof(StreamSound));
}

uint32_t DeleteStreamDecoderBase(uint32_t decoder, uint32_t flags) {
  return DeleteWithTable(decoder, flags, kStreamDecoderBaseTable.address(), sizeof(StreamDecoderHead));
}

uint32_t DeleteBlockStreamDecoder(uint32_t decoder, uint32_t flags) {
  // Ends at the base table but frees the full 300 bytes of the block decoder, not the 80 of the
  // head.
  return DeleteWithTable(decoder, flags, kStreamDecoderBaseTable.address(), sizeof(BlockStreamDecoder));
}

uint32_t CreateStreamSound(uint32_t record) {
  // The owner is the second word of the record, at byte 4, and supplies the memory for the sound.
  const uint32_t owner = GuestRecord<be_u32>(record)[1];
  const uint32_t sound =
      AllocZeroedFromAllocator(sizeof(StreamSound), owner, kTagStreamSound.address(), kStreamSoundAlignment);
  if (sound == 0u) {
    ReportEngineErrorByCode(kReportError, kTextStreamSoundNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  // The virtual calls below look up their slots here, so the table must be in place first.
  GuestRecord<StreamSound>(sound)->table = kStreamSoundTable.address();
  if (CallVirtual<uint32_t>(sound, kStreamSoundSlotInit, record) == 0u) {
    // Flag 1 makes the sound free its own memory, so it must not be touched after this call.
    CallVirtual<uint32_t>(sound, kStreamSoundSlotDelete, 1u);
    return 0;
  }
  return sound;
}

uint32_t DeleteSelf(uint32_t object) {
  if (object == 0u) return 0;
  // Goes through the object's table so that the deleter of the actual class runs and frees the
  // right size.
  return CallVirtual<uint32_t>(object, kDecoderSlotDelete, 1u);
}

void ForwardToEmbeddedUnit(uint32_t object, uint32_t block) {
  // The prefix is 28 bytes, so this reads the word at offset 28. That word is the address of the
  // unit to run, not the unit itself.
  ForwardProcessToMember(GuestRecord<be_u32>(object + sizeof(EngineObject))[0], block);
}

// Fills slot 1 of the two decoder tables, so a notify call through them reaches a real function.
void DoNothingUnitMethod() {}

// The tables are private to this namespace block; these accessors give out their guest addresses,
// for example to compare with an object's table word.
uint32_t EnvelopeUnitTable() { return kEnvelopeUnitTable.address(); }
uint32_t FilterBankUnitTable() { return kFilterBankUnitTable.address(); }
uint32_t ResamplerUnitTable() { return kResamplerUnitTable.address(); }
uint32_t DelayUnitTable() { return kDelayUnitTable.address(); }
uint32_t PauseUnitTable() { return kPauseUnitTable.address(); }
uint32_t ChannelReaderTable() { return kChannelReaderTable.address(); }
uint32_t FilterSectionTable() { return kFilterSectionTable.address(); }
uint32_t StreamSoundTable() { return kStreamSoundTable.address(); }
uint32_t StreamDecoderBaseTable() { return kStreamDecoderBaseTable.address(); }
uint32_t BlockStreamDecoderTable() { return kBlockStreamDecoderTable.address(); }

std::span<const GuestFunctionDef> VoiceUnitGuestFunctions() {
  // Also lists NotifyVoiceData and AddVoiceLoopPoint, the second of which MakeDecoder stores as a
  // callback address in the decoder.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(ProcessEnvelopeUnit),   GUEST_FUNCTION(ProcessFilterBank),
      GUEST_FUNCTION(ProcessResampler),      GUEST_FUNCTION(ProcessDelayUnit),
      GUEST_FUNCTION(ProcessPauseUnit),      GUEST_FUNCTION(ProcessChannelReader),
      GUEST_FUNCTION(DeleteEnvelopeUnit),    GUEST_FUNCTION(DeleteFilterBankUnit),
      GUEST_FUNCTION(DeleteResamplerUnit),   GUEST_FUNCTION(DeleteDelayUnit),
      GUEST_FUNCTION(DeletePauseUnit),       GUEST_FUNCTION(DeleteChannelReader),
      GUEST_FUNCTION(DeleteFilterSection),   GUEST_FUNCTION(DeleteStreamSound),
      GUEST_FUNCTION(InitStreamSound),       GUEST_FUNCTION(DeleteStreamDecoderBase),
      GUEST_FUNCTION(DeleteBlockStreamDecoder), GUEST_FUNCTION(DeleteSelf),
      GUEST_FUNCTION(DoNothingUnitMethod),   GUEST_FUNCTION(ForwardToEmbeddedUnit),
      GUEST_FUNCTION(NotifyVoiceData),       GUEST_FUNCTION(AddVoiceLoopPoint),
  };
  return functions;
}

std::span<GuestGlobalBase* const> VoiceUnitGuestGlobals() {
  // Holds all ten class tables defined above. The array is static because the span returned does
  // not own it.
  static GuestGlobalBase* const globals[] = {
      &kEnvelopeUnitTable, &kFilterBankUnitTable, &kResamplerUnitTable,     &kDelayUnitTable,
      &kPauseUnitTable,    &kChannelReaderTable,  &kFilterSectionTable,     &kStreamSoundTable,
      &kStreamDecoderBaseTable, &kBlockStreamDecoderTable,
  };
  return globals;
}

}  // namespace korvend::soundengine
