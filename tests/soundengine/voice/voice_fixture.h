#pragma once
// Voice unit tests: a scripted source unit whose slot 0 fills the block it
// is given from a signal of (channel, frame index), and a voice record laid
// out in the engine heap with its units constructed and linked in chain
// order (the voice's own creation comes with the stream feed).

#include "generated/default/guest_class.h"
#include "soundengine/objects/engine_object.h"
#include "soundengine/voice/units.h"
#include "tests/soundengine/dsp_fixture.h"

#include <functional>
#include <vector>

namespace korvend::soundengine::test {

struct ScriptedSource {
  uint32_t channels = 1;
  std::vector<bool> silent = std::vector<bool>(kRenderSlotCount, false);
  std::function<float(uint32_t channel, uint64_t frame)> signal = [](uint32_t, uint64_t) { return 1.0f; };
  // When set, the source claims this many frames whatever was asked.
  int64_t claimFrames = -1;
  uint64_t cursor = 0;  // frames delivered so far
  std::vector<uint32_t> requests;  // frames asked for, per pull
  std::vector<float> rates;        // the block rate, per pull
  std::vector<uint32_t> blocks;    // the block given, per pull
};

inline ScriptedSource gSource;

inline void ProcessScriptedSource(uint32_t /*unit*/, uint32_t block) {
  AudioBlock& b = *GuestRecord<AudioBlock>(block);
  const uint32_t frames = b.frames;
  gSource.requests.push_back(frames);
  gSource.blocks.push_back(block);
  gSource.rates.push_back(b.rate);
  for (uint32_t c = 0; c < gSource.channels && c < b.capacity && c < kRenderSlotCount; ++c) {
    b.active[c] = gSource.silent[c] ? 0 : 1;
    if (gSource.silent[c]) continue;
    be_f32* plane = GuestRecord<be_f32>(b.planes[c]);
    for (uint32_t k = 0; k < frames; ++k) plane[k] = gSource.signal(c, gSource.cursor + k);
  }
  gSource.cursor += frames;
  b.channels = gSource.channels;
  if (gSource.claimFrames >= 0) b.frames = static_cast<uint32_t>(gSource.claimFrames);
}

// Calls that the voice makes to its owner and its decoder, in order.
inline std::vector<std::vector<uint32_t>> gVoiceCalls;
inline void RecordOwnerCallback(uint32_t context, uint32_t capacity, uint32_t frames) {
  gVoiceCalls.push_back({0u, context, capacity, frames});
}
inline void RecordDecoderNotify(uint32_t decoder, uint32_t frames) { gVoiceCalls.push_back({1u, decoder, frames}); }
inline void RecordReaderCallback(uint32_t context, uint32_t block) { gVoiceCalls.push_back({2u, context, block}); }
inline uint32_t AcceptStreamSound(uint32_t /*sound*/, uint32_t /*record*/) { return 1; }

inline constexpr GuestFunctionDef kVoiceTestFunctions[] = {
    GUEST_FUNCTION(ProcessScriptedSource), GUEST_FUNCTION(RecordOwnerCallback), GUEST_FUNCTION(RecordDecoderNotify),
    GUEST_FUNCTION(RecordReaderCallback), GUEST_FUNCTION(AcceptStreamSound)};

class VoiceTest : public DspTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kVoiceTestFunctions); }
  void SetUp() override {
    DspTest::SetUp();
    gSource = ScriptedSource{};
    gVoiceCalls.clear();
  }

  // A voice record with its units constructed (not linked), a mode-0
  // decoder whose slot 1 is recorded, a reader without rings and a
  // playing word; source rate 48,000, rate ratio 1.
  uint32_t Voice() {
    const uint32_t voice = Scratch(sizeof(StreamVoice));
    StreamVoice& v = *GuestRecord<StreamVoice>(voice);
    v.sourceRate = 48000.0f;
    v.rateRatio = 1.0f;
    v.pitchFactor = 1.0f;
    v.outputSlot = -1;
    ConstructEnvelopeUnit(voice + offsetof(StreamVoice, envelopeUnit), heap_, 0);
    ConstructFilterBankUnit(voice + offsetof(StreamVoice, filterBankUnit), heap_, 0);
    ConstructResamplerUnit(voice + offsetof(StreamVoice, resamplerUnit), heap_, 0);
    ConstructDelayUnit(voice + offsetof(StreamVoice, delayUnit), heap_, 0);
    ConstructPauseUnit(voice + offsetof(StreamVoice, pauseUnit), heap_, 0);
    v.decoder = Scratch(sizeof(BlockStreamDecoder));
    ConstructBlockStreamDecoder(v.decoder);
    const uint32_t table = Scratch(12);
    GuestRecord<be_u32>(table)[1] = GuestAddressOf<&RecordDecoderNotify>();
    GuestRecord<StreamDecoderHead>(v.decoder)->table = table;
    v.reader = Scratch(sizeof(ChannelReader));
    ConstructChannelReader(v.reader, heap_, 0, kReaderFormatFloat, 0, 0, 0, 0.0f, 0, 0);
    v.playingWord = Scratch(4);
    return voice;
  }
  static StreamVoice& V(uint32_t voice) { return *GuestRecord<StreamVoice>(voice); }
  static uint32_t At(uint32_t voice, size_t offset) { return voice + static_cast<uint32_t>(offset); }

  // A source unit playing gSource.
  uint32_t Source() {
    const uint32_t table = Scratch(8);
    GuestRecord<be_u32>(table)[0] = GuestAddressOf<&ProcessScriptedSource>();
    const uint32_t unit = Scratch(sizeof(EngineObject));
    GuestRecord<EngineObject>(unit)->table = table;
    GuestRecord<EngineObject>(unit)->allocator = heap_;
    return unit;
  }
  // Links source -> unit.
  void Feed(uint32_t unit, uint32_t source) { ASSERT_NE(LinkEngineObjects(source, unit), 0u); }

  // A block of `channels` planes (capacity `capacity`) of 129 frames in
  // the heap, with `frames` frames and the engine's rate.
  uint32_t BlockOf(uint32_t frames, uint32_t capacity = kVoiceChannels) {
    const uint32_t block = Scratch(sizeof(AudioBlock) + capacity * 129u * 4u);
    AudioBlock& b = Block(block);
    for (uint32_t j = 0; j < capacity; ++j) b.planes[j] = block + sizeof(AudioBlock) + j * 129u * 4u;
    b.capacity = capacity;
    b.frames = frames;
    b.rate = kMaxSampleRate;
    return block;
  }
  static std::vector<float> Samples(uint32_t block, uint32_t slot, uint32_t count) {
    const be_f32* plane = Plane(block, slot);
    std::vector<float> out;
    for (uint32_t k = 0; k < count; ++k) out.push_back(plane[k]);
    return out;
  }
  static void Fill(uint32_t block, uint32_t slot, float value) {
    be_f32* plane = Plane(block, slot);
    for (uint32_t k = 0; k < 129; ++k) plane[k] = value;
  }
};

}  // namespace korvend::soundengine::test
