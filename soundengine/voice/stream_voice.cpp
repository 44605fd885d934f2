/*
 * Builds a streamed voice from an argument record, wires its rings, decoder and units together and
 * takes it down again. CreateStreamVoice allocates a zeroed record, constructs it with empty
 * handles, then runs the set-up that can fail: rings, decoder, reader, links and mixer route, in
 * that order, since the later parts take the addresses of the earlier ones. Encoded input reaches
 * the channel rings through the decoder, and the mixer pulls samples from the pause unit back
 * through the chain to the reader. After a read the reader's callback checks for the end of the
 * stream. Teardown first releases route, links and reader, then deletes the record.
 */
#include "soundengine/voice/stream_voice.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/decoders/pcm_stream_decoder.h"
#include "soundengine/mix/route_mixer.h"
#include "soundengine/objects/engine_object.h"
#include "soundengine/stream/byte_ring.h"
#include "soundengine/voice/envelope.h"
#include "soundengine/decoders/layer2/frame_stream_decoder.h"
#include "soundengine/voice/stream_voice_constants.h"
#include "soundengine/voice/units.h"
#include "soundengine/voice/voice_constants.h"
#include "soundengine/voice/voice_control.h"

namespace korvend::soundengine {
namespace {

constexpr uint32_t kObjectAlignment = 4;

// The voice has its deleter in slot 0, whereas the units it holds have theirs in slot 1. A virtual
// call on slot 0 with flag 1 therefore destroys and frees a voice.
GuestClassTable<2> kStreamVoiceTable{"kStreamVoiceTable",
                                     {GuestSlot<&DeleteStreamVoice>(), GuestSlot<&DoNothingVoiceMethod>()}};

StreamVoice& Voice(uint32_t voice) { return *GuestRecord<StreamVoice>(voice); }
const StreamVoiceArgs& Args(uint32_t args) { return *GuestRecord<StreamVoiceArgs>(args); }
// Guest address of a member inside the voice. The envelope unit sits at offset 104, so a voice at
// 0x1000 has its envelope at 0x1068.
uint32_t At(uint32_t voice, size_t offset) { return voice + static_cast<uint32_t>(offset); }
uint32_t RouteMixerOf(uint32_t engine) { return *GuestRecord<be_u32>(engine + kEngineRouteMixerOffset); }
float OutputRateOf(uint32_t engine) { return *GuestRecord<be_f32>(engine + kEngineOutputRateOffset); }

uint32_t CreateBlockDecoder(uint32_t allocator) {
  const uint32_t decoder = AllocZeroedFromAllocator(sizeof(BlockStreamDecoder), allocator,
                                                    kTagStreamDecoder.address(), kObjectAlignment);
  // The null test must come first, because the constructor clears the memory at the address it is
  // given.
  if (decoder == 0u || ConstructBlockStreamDecoder(decoder) == 0u) {
    ReportEngineError(kReportError, kTextBlockStreamDecoderNoMemory.address());
    return 0;
  }
  BlockStreamDecoder& d = *GuestRecord<BlockStreamDecoder>(decoder);
  // Set after construction, which zeroes the whole decoder including this pointer.
  d.statePointer = At(decoder, offsetof(BlockStreamDecoder, state));
  return decoder;
}

uint32_t CreateDecoder(uint32_t mode, uint32_t allocator) {
  switch (mode) {
    case kStreamModeBlock: return CreateBlockDecoder(allocator);
    case kStreamModeFrame: return CreateFrameStreamDecoder(allocator);
    case kStreamModePcm: return CreatePcmStreamDecoder(allocator);
    default:
      // The 0 returned here makes MakeDecoder fail, and with it the set-up of the voice.
      ReportEngineErrorWithValue(kReportError, kTextUnknownStreamMode.address(), mode);
      return 0;
  }
}

// A ring that is not there holds nothing.
uint32_t Readable(uint32_t ring) {
  // Slot 5 of the ring's table answers the amount waiting on the readable side, in bytes, as the
  // caller compares it with sizeof(float).
  return ring == 0u ? 0u : CallVirtual<uint32_t>(ring, 5, kRingSideReadable);
}

// Needs channels to be at most 8, which InitStreamVoice checks first; a larger count would write
// past channelRing. With 2 channels, entries 2 to 7 keep the 0 from construction.
bool MakeRings(uint32_t voice, const StreamVoiceArgs& a) {
  StreamVoice& v = Voice(voice);
  for (uint32_t i = 0; i < a.channels; ++i) {
    v.channelRing[i] = CreateByteRing(a.workAllocator, kChannelRingBytes, kChannelRingMirror, kStreamRingAlignment);
    if (v.channelRing[i] == 0u) return false;
  }
  return true;
}

bool MakeDecoder(uint32_t voice, const StreamVoiceArgs& a) {
  StreamVoice& v = Voice(voice);
  v.decoder = CreateDecoder(a.mode, a.workAllocator);
  if (v.decoder == 0u) return false;
  // Decoders of every mode begin with this head, so the wiring below does not depend on which one
  // was created.
  StreamDecoderHead& d = *GuestRecord<StreamDecoderHead>(v.decoder);
  d.callbackContext = voice;
  d.headerCallback = GuestAddressOf<&AddVoiceLoopPoint>();
  d.inputRing = uint32_t{v.inputRing};
  // Copies the ring addresses as they are now, so MakeRings has to run first. All eight entries go
  // over, the unused ones as 0.
  for (uint32_t i = 0; i < kVoiceChannels; ++i) d.channelRings[i] = uint32_t{v.channelRing[i]};
  return true;
}

// Links from reader to pause and stops at the first failure. If filter to resampler fails,
// filterLink is 0 while readerLink and envelopeLink stay set, and the release undoes just those
// two.
bool LinkChain(uint32_t voice) {
  StreamVoice& v = Voice(voice);
  const uint32_t envelope = At(voice, offsetof(StreamVoice, envelopeUnit));
  const uint32_t filter = At(voice, offsetof(StreamVoice, filterBankUnit));
  const uint32_t resampler = At(voice, offsetof(StreamVoice, resamplerUnit));
  const uint32_t delay = At(voice, offsetof(StreamVoice, delayUnit));
  const uint32_t pause = At(voice, offsetof(StreamVoice, pauseUnit));
  return (v.readerLink = LinkEngineObjects(v.reader, envelope)) != 0u &&
         (v.envelopeLink = LinkEngineObjects(envelope, filter)) != 0u &&
         (v.filterLink = LinkEngineObjects(filter, resampler)) != 0u &&
         (v.resamplerLink = LinkEngineObjects(resampler, delay)) != 0u &&
         (v.delayLink = LinkEngineObjects(delay, pause)) != 0u;
}

void Unlink(be_u32& link, uint32_t source, uint32_t target) {
  if (link == 0u) return;
  UnlinkEngineObjects(source, target, link);
  // Clearing the handle makes a second release of the same link do nothing.
  link = 0;
}

}  // namespace

uint32_t CreateStreamVoice(uint32_t args) {
  const uint32_t voice =
      AllocZeroedFromAllocator(sizeof(StreamVoice), Args(args).owner, kTagStreamVoice.address(), kObjectAlignment);
  if (voice == 0u) {
    ReportEngineErrorByCode(kReportError, kTextStreamVoiceNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  ConstructStreamVoice(voice, args);
  if (InitStreamVoice(voice, args) == 0u) {
    // The set-up has already released its parts when it fails. This second pass finds the links
    // and the reader at 0 and outputSlot still at -1, because adding the route is the last step
    // that can fail.
    ReleaseStreamVoiceParts(voice);
    CallVirtual<uint32_t>(voice, 0, 1u);
    return 0;
  }
  return voice;
}

// Makes nothing that can fail. It gives the links, the reader and the route slot the empty values
// ReleaseStreamVoiceParts tests for, so a release is possible from any later point of the set-up.
uint32_t ConstructStreamVoice(uint32_t voice, uint32_t args) {
  const StreamVoiceArgs& a = Args(args);
  StreamVoice& v = Voice(voice);
  v.table = kStreamVoiceTable.address();
  v.playState = 0;
  v.channels = uint32_t{a.channels};
  v.sourceRate = float{a.sourceRate};
  // The five times start at zero and entry 5, the sustain level, is set apart. InitStreamVoice
  // hands all six to the envelope unit.
  for (uint32_t i = 0; i < 5; ++i) v.envelope[i] = kFloatZero;
  v.envelope[5] = kEnvelopeUnityLevel;
  v.engine = uint32_t{a.engine};
  v.name = uint32_t{a.name};
  v.dataCallback = 0;
  v.dataCallbackContext = 0;
  v.inputRing = uint32_t{a.inputRing};
  for (be_u32& ring : v.channelRing) ring = 0;
  v.decoder = 0;
  v.reader = 0;
  v.readerLink = 0;
  ConstructEnvelopeUnit(At(voice, offsetof(StreamVoice, envelopeUnit)), a.owner, kNameEnvelopeUnit.address());
  v.envelopeLink = 0;
  ConstructFilterBankUnit(At(voice, offsetof(StreamVoice, filterBankUnit)), a.owner, kNameFilterBankUnit.address());
  v.filterLink = 0;
  ConstructResamplerUnit(At(voice, offsetof(StreamVoice, resamplerUnit)), a.owner, kNameResamplerUnit.address());
  v.resamplerLink = 0;
  ConstructDelayUnit(At(voice, offsetof(StreamVoice, delayUnit)), a.owner, kNameDelayUnit.address());
  v.delayLink = 0;
  ConstructPauseUnit(At(voice, offsetof(StreamVoice, pauseUnit)), a.owner, kNamePauseUnit.address());
  // Source frames per output frame: a 24,000 Hz source on a 48,000 Hz output gives 0.5. The pitch
  // factor is multiplied in when the resampler ratio is set.
  v.rateRatio = float{a.sourceRate} / OutputRateOf(a.engine);
  v.pitchFactor = kFloatOne;
  // -1 stands for no route. Left at the zeroed record's 0, a failed set-up would remove slot 0 of
  // the mixer.
  v.outputSlot = -1;
  v.loopMode = 0;
  v.loopIndex = 0;
  v.inputEnded = 0;
  v.output = StreamVoiceOutput{};
  // Holds the address of the creator's word, not its value, and may be 0.
  v.playingWord = uint32_t{a.playingWord};
  return voice;
}

uint32_t InitStreamVoice(uint32_t voice, uint32_t args) {
  const StreamVoiceArgs& a = Args(args);
  StreamVoice& v = Voice(voice);
  // 8 channels pass and 9 are refused. 0 also passes: no rings are made and the reader gets an
  // empty list.
  if (a.channels > kVoiceChannels) {
    ReportEngineErrorByCode(kReportError, kTextStreamVoiceTooManyChannels.address(), kEngineErrorArgument);
    ReleaseStreamVoiceParts(voice);
    return 0;
  }
  bool made = MakeRings(voice, a) && MakeDecoder(voice, a);
  if (made) {
    // The voice is the context of both callbacks: the one before a read forwards the data event,
    // the one after it checks whether the stream has ended.
    v.reader = CreateChannelReader(a.owner, kNameChannelReader.address(), kReaderFormatFloat, a.channels,
                                   At(voice, offsetof(StreamVoice, channelRing)),
                                   GuestAddressOf<&ForwardVoiceDataEvent>(),
                                   GuestAddressOf<&StopFinishedStreamVoice>(), a.sourceRate, voice);
    made = v.reader != 0u;
  }
  if (made) {
    SetVoiceEnvelope(voice, v.envelope[0], v.envelope[1], v.envelope[2], v.envelope[3], v.envelope[4],
                     v.envelope[5]);
    SetResamplerRatio(At(voice, offsetof(StreamVoice, resamplerUnit)), float(v.pitchFactor) * float(v.rateRatio));
    made = LinkChain(voice);
  }
  if (made) {
    // Filled in before the route is added, so the mixer has a unit to pull from as soon as it
    // knows the output.
    v.output.lastUnit = At(voice, offsetof(StreamVoice, pauseUnit));
    v.outputSlot = AddMixerRoute(RouteMixerOf(v.engine), At(voice, offsetof(StreamVoice, output)), a.slotWord);
    made = v.outputSlot != -1;
  }
  if (!made) {
    ReleaseStreamVoiceParts(voice);
    return 0;
  }
  return 1;
}

void ReleaseStreamVoiceParts(uint32_t voice) {
  StreamVoice& v = Voice(voice);
  // The route goes first, so the mixer no longer pulls through a chain that is being taken apart.
  if (v.outputSlot != -1) RemoveMixerRoute(RouteMixerOf(v.engine), v.outputSlot);
  const uint32_t envelope = At(voice, offsetof(StreamVoice, envelopeUnit));
  const uint32_t filter = At(voice, offsetof(StreamVoice, filterBankUnit));
  const uint32_t resampler = At(voice, offsetof(StreamVoice, resamplerUnit));
  const uint32_t delay = At(voice, offsetof(StreamVoice, delayUnit));
  // Links are undone from the tail towards the reader, the reverse of LinkChain.
  Unlink(v.delayLink, delay, At(voice, offsetof(StreamVoice, pauseUnit)));
  Unlink(v.resamplerLink, resampler, delay);
  Unlink(v.filterLink, filter, resampler);
  Unlink(v.envelopeLink, envelope, filter);
  // The reader's link needs the reader's address, so it is undone before the reader is deleted and
  // its field cleared.
  if (v.reader != 0u) {
    Unlink(v.readerLink, v.reader, envelope);
    CallVirtual<uint32_t>(v.reader, kUnitSlotDelete, 1u);
    v.reader = 0;
  }
  v.decoder = 0;
  for (be_u32& ring : v.channelRing) ring = 0;
}

// The units are part of the voice's own memory, so they are deleted with flags 0, which resets
// their tables without freeing. Flag 1 would pass an address inside the voice to the allocator.
// Order is the reverse of construction.
void DestructStreamVoice(uint32_t voice) {
  Voice(voice).table = kStreamVoiceTable.address();
  DeletePauseUnit(At(voice, offsetof(StreamVoice, pauseUnit)), 0);
  DeleteDelayUnit(At(voice, offsetof(StreamVoice, delayUnit)), 0);
  DeleteResamplerUnit(At(voice, offsetof(StreamVoice, resamplerUnit)), 0);
  DeleteFilterBankUnit(At(voice, offsetof(StreamVoice, filterBankUnit)), 0);
  DeleteEnvelopeUnit(At(voice, offsetof(StreamVoice, envelopeUnit)), 0);
}

// Bit 0 of flags decides whether the memory goes too. After a free the returned address is only a
// number and must not be followed.
uint32_t DeleteStreamVoice(uint32_t voice, uint32_t flags) {
  DestructStreamVoice(voice);
  if ((flags & 1u) != 0u) FreeTaggedBlock(voice, sizeof(StreamVoice));
  return voice;
}

void DestroyStreamVoice(uint32_t voice) {
  if (voice == 0u) return;
  // Has to come before the delete, because the destructor does not touch the route, the links or
  // the reader.
  ReleaseStreamVoiceParts(voice);
  CallVirtual<uint32_t>(voice, 0, 1u);
}

uint32_t IsStreamVoiceFinished(uint32_t voice) {
  const StreamVoice& v = Voice(voice);
  // A finished envelope ends the voice even if samples are still waiting in the rings.
  if (GetEnvelopeStage(At(voice, offsetof(StreamVoice, envelopeUnit))) == kStageFinished) return 1;
  // Empty rings count as the end only once the input has ended; before that, more data may still
  // arrive.
  if (v.inputEnded != 1u) return 0;
  // Fewer than 4 bytes cannot make a float: 3 left over bytes count as empty, 4 keep the voice
  // going. Ring 0 stands for all channels.
  return Readable(v.channelRing[0]) < sizeof(float) && Readable(v.inputRing) == 0u ? 1u : 0u;
}

// Only changes state words and frees nothing, since it runs from the reader's own read while the
// chain is in use. Memory is returned later by DestroyStreamVoice.
void StopFinishedStreamVoice(uint32_t voice, uint32_t /*block*/) {
  if (IsStreamVoiceFinished(voice) == 0u) return;
  StreamVoice& v = Voice(voice);
  if (v.decoder != 0u) GuestRecord<StreamDecoderHead>(v.decoder)->keepRunning = 0;
  v.playState = 0;
  if (v.playingWord != 0u) *GuestRecord<be_u32>(v.playingWord) = 0;
}

void ForwardVoiceDataEvent(uint32_t voice, uint32_t block) {
  if (block != 0u) NotifyVoiceData(voice, block);
}

void SetStreamVoiceVolume(uint32_t voice, float volume) {
  const StreamVoice& v = Voice(voice);
  const uint32_t envelope = At(voice, offsetof(StreamVoice, envelopeUnit));
  if (v.playState != 0u && v.pauseUnit.paused != 1u) {
    SetTargetVolume(envelope, volume);
  } else {
    SetVolumeImmediate(envelope, volume);
  }
}

void SetStreamVoiceMixGain(uint32_t voice, uint32_t row, uint32_t column, float gain) {
  // The matrix is stored row by row: row 1, column 2 is entry 1 * 8 + 2 = 10. Row and column must
  // both be below 8.
  GuestRecord<be_f32>(At(voice, offsetof(StreamVoice, output.mixGain)))[row * kVoiceChannels + column] = gain;
}

void SetStreamVoiceSendLevel(uint32_t voice, uint32_t index, float level) {
  const float floor = kFloatZero;
  // A level of -0.5 is stored as 0 and 0.25 stays as it is. The index must be below 8.
  GuestRecord<be_f32>(At(voice, offsetof(StreamVoice, output.sendLevel)))[index] = floor > level ? floor : level;
}

uint32_t GetStreamVoiceLoop(uint32_t voice) { return Voice(voice).loopWord; }

void SetStreamVoiceLoop(uint32_t voice, uint32_t value) { Voice(voice).loopWord = value; }

uint32_t CreateChannelReader(uint32_t owner, uint32_t name, uint32_t format, uint32_t count, uint32_t rings,
                             uint32_t beforeRead, uint32_t afterRead, float rate, uint32_t context) {
  bool usable = rings != 0u && beforeRead != 0u;
  // Stops at the first null ring; a count of 0 checks none.
  for (uint32_t i = 0; usable && i < count; ++i) usable = GuestRecord<be_u32>(rings)[i] != 0u;
  if (!usable) {
    ReportEngineErrorByCode(kReportError, kTextChannelReaderArgument.address(), kEngineErrorArgument);
    return 0;
  }
  const uint32_t reader =
      AllocZeroedFromAllocator(sizeof(ChannelReader), owner, kTagChannelReader.address(), kObjectAlignment);
  if (reader == 0u) {
    ReportEngineErrorByCode(kReportError, kTextChannelReaderNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  // The constructor takes rate before afterRead, the other way round from this function. Numbers
  // convert silently between the two types, so a swapped pair would still compile.
  ConstructChannelReader(reader, owner, name, format, count, rings, beforeRead, rate, afterRead, context);
  return reader;
}

void DoNothingVoiceMethod() {}

uint32_t StreamVoiceTable() { return kStreamVoiceTable.address(); }

std::span<const GuestFunctionDef> StreamVoiceGuestFunctions() {
  // Static because the returned span only points at the array. The callbacks and table slots
  // defined here are listed along with the direct entry points.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateStreamVoice),       GUEST_FUNCTION(InitStreamVoice),
      GUEST_FUNCTION(DeleteStreamVoice),       GUEST_FUNCTION(DestroyStreamVoice),
      GUEST_FUNCTION(IsStreamVoiceFinished),   GUEST_FUNCTION(StopFinishedStreamVoice),
      GUEST_FUNCTION(ForwardVoiceDataEvent),   GUEST_FUNCTION(SetStreamVoiceVolume),
      GUEST_FUNCTION(SetStreamVoiceMixGain),   GUEST_FUNCTION(SetStreamVoiceSendLevel),
      GUEST_FUNCTION(GetStreamVoiceLoop),      GUEST_FUNCTION(SetStreamVoiceLoop),
      GUEST_FUNCTION(CreateChannelReader),     GUEST_FUNCTION(DoNothingVoiceMethod),
  };
  return functions;
}

std::span<GuestGlobalBase* const> StreamVoiceGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kStreamVoiceTable};
  return globals;
}

}  // namespace korvend::soundengine
