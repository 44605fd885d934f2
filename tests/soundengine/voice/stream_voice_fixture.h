#pragma once
// Streamed voice tests: a test engine record (output rate 48,000 at +12, a
// route mixer at +96), a work heap of its own for the rings and decoders
// (so the owner heap shows what a voice leaves behind), byte rings filled
// and read from the test, and the chain rendered through the route mixer.

#include "soundengine/core/dispatch.h"
#include "soundengine/mix/route_mixer.h"
#include "soundengine/stream/byte_ring.h"
#include "soundengine/voice/stream_sound.h"
#include "soundengine/voice/stream_voice.h"
#include "soundengine/voice/units.h"
#include "soundengine/voice/voice_control.h"
#include "tests/soundengine/mix_fixture.h"
#include "tools/block_stream_writer.h"

#include <cstring>
#include <utility>
#include <vector>

namespace korvend::soundengine::test {

// The header calls a decoder made, as (context, frames).
inline std::vector<std::pair<uint32_t, uint32_t>> gHeaderCalls;
inline void RecordHeaderCall(uint32_t context, uint32_t frames) { gHeaderCalls.emplace_back(context, frames); }

inline constexpr GuestFunctionDef kStreamVoiceTestFunctions[] = {
    GUEST_FUNCTION(RenderTestSource), GUEST_FUNCTION(CountedAllocate), GUEST_FUNCTION(CountedFree),
    GUEST_FUNCTION(RecordHeaderCall)};

class StreamVoiceTest : public MixTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kStreamVoiceTestFunctions); }
  static constexpr uint32_t kWorkBytes = 256u << 10;
  static constexpr uint32_t kMixerRoutes = 4;

  void SetUp() override {
    MixTest::SetUp();
    work_ = CreateEngineHeapInBuffer(Scratch(kWorkBytes), kWorkBytes);
    mixer_ = CreateRouteMixer(heap_, 0, kMixerRoutes, 0);
    engine_ = Scratch(128);
    *GuestRecord<be_f32>(engine_ + kEngineOutputRateOffset) = kMaxSampleRate;
    *GuestRecord<be_u32>(engine_ + kEngineRouteMixerOffset) = mixer_;
    playing_ = Scratch(4);
    span_ = Scratch(sizeof(EngineSpan));
    gHeaderCalls.clear();
  }

  // A started voice whose decoder's header calls are recorded.
  uint32_t PlayingVoice(uint32_t channels, uint32_t mode, float rate = kMaxSampleRate) {
    const uint32_t voice = CreateStreamVoice(ArgsOf(channels, mode, rate));
    if (voice == 0u) return 0;
    StartVoice(voice);
    Head(V(voice).decoder).headerCallback = GuestAddressOf<&RecordHeaderCall>();
    return voice;
  }
  // The decoder's decode method (slot 1), as the voice's data event calls it.
  static uint32_t Decode(uint32_t voice, uint32_t wanted) {
    return CallVirtual<uint32_t>(V(voice).decoder, kDecoderSlotNotify, wanted);
  }

  // Voice arguments on the owner heap (or `owner`), work on the work heap.
  uint32_t ArgsOf(uint32_t channels, uint32_t mode, float rate = kMaxSampleRate, uint32_t owner = 0) {
    const uint32_t args = Scratch(sizeof(StreamVoiceArgs));
    StreamVoiceArgs& a = *GuestRecord<StreamVoiceArgs>(args);
    a.engine = engine_;
    a.owner = owner != 0u ? owner : heap_;
    a.workAllocator = work_;
    a.channels = channels;
    a.sourceRate = rate;
    a.inputRing = CreateByteRing(work_, StreamInputRingBytes(channels == 0 ? 1 : channels, mode == 1 ? 2 : mode),
                                 kStreamInputMirror, kStreamRingAlignment);
    a.slotWord = 0x51;
    a.playingWord = playing_;
    a.mode = mode;
    return args;
  }
  // A stream sound's creation record over the test engine, source rate 48 kHz.
  uint32_t RecordOf(uint32_t channels, uint32_t mode, uint32_t source, float rate = kMaxSampleRate) {
    const uint32_t record = Scratch(sizeof(StreamSoundRecord));
    StreamSoundRecord& r = *GuestRecord<StreamSoundRecord>(record);
    r.engine = engine_;
    r.owner = heap_;
    r.allocator = work_;
    r.source = source;
    r.channels = channels;
    r.rate = rate;
    r.slotWord = 3;
    r.playingWord = playing_;
    r.mode = mode;
    return record;
  }
  static StreamVoice& V(uint32_t voice) { return *GuestRecord<StreamVoice>(voice); }
  static StreamDecoderHead& Head(uint32_t decoder) { return *GuestRecord<StreamDecoderHead>(decoder); }

  // A ring of the work heap.
  uint32_t Ring(uint32_t capacity, uint32_t mirror = kStreamInputMirror) {
    return CreateByteRing(work_, capacity, mirror, kStreamRingAlignment);
  }
  // Feeds the bytes through the voice's input ring and decodes until
  // nothing more comes out; answers each channel's decoded floats.
  std::vector<std::vector<float>> Pump(uint32_t voice, const std::vector<uint8_t>& bytes, uint32_t calls = 4096) {
    std::vector<std::vector<float>> out(V(voice).channels);
    size_t at = 0;
    uint32_t idle = 0;
    for (uint32_t k = 0; k < calls && idle < 2; ++k) {
      at += Push(V(voice).inputRing, bytes, at);
      const uint32_t frames = Decode(voice, 128);
      for (uint32_t c = 0; c < out.size(); ++c) {
        const std::vector<float> got = DrainFloats(V(voice).channelRing[c]);
        out[c].insert(out[c].end(), got.begin(), got.end());
      }
      idle = frames == 0u && at == bytes.size() ? idle + 1 : 0;
    }
    return out;
  }
  // A block-coded stream as a voice plays it: the header, the coded blocks
  // of each channel's samples, and an end block.
  static std::vector<uint8_t> BlockStream(const std::vector<std::vector<float>>& channels, uint32_t rate = 32000) {
    tools::BlockStreamHeader h;
    h.sample_rate = rate;
    h.channels = static_cast<uint8_t>(channels.size());
    h.sample_count = static_cast<uint32_t>(channels[0].size());
    h.filter_frequency = 440;
    std::vector<uint8_t> out = tools::WriteStreamHeaderChunk(h);
    std::vector<uint8_t> blocks = tools::EncodeStreamBlocks(h, channels);
    blocks.resize(blocks.size() - 18 * channels.size());  // the end-marked frame
    out.insert(out.end(), blocks.begin(), blocks.end());
    out.insert(out.end(), {0x80, 0x01, 0x00, 0x00});
    return out;
  }
  // Writes as much of the bytes as the ring takes; answers how many.
  uint32_t Push(uint32_t ring, const std::vector<uint8_t>& bytes, size_t from = 0) {
    size_t at = from;
    for (int pass = 0; pass < 2 && at < bytes.size(); ++pass) {
      const uint32_t span = Span();
      CallVirtualSlotTwoShared(ring, span);
      const EngineSpan s = *GuestRecord<EngineSpan>(span);
      const uint32_t n = std::min<uint32_t>(s.length, static_cast<uint32_t>(bytes.size() - at));
      std::memcpy(GuestRecord<uint8_t>(s.position), bytes.data() + at, n);
      SplitRingSpanForward(ring, span, n);
      at += n;
    }
    return static_cast<uint32_t>(at - from);
  }
  // Takes every readable byte out of the ring.
  std::vector<uint8_t> Drain(uint32_t ring) {
    std::vector<uint8_t> out;
    for (int pass = 0; pass < 2; ++pass) {
      const uint32_t span = Span();
      CallVirtualSlotTwoExclusive(ring, span);
      const EngineSpan s = *GuestRecord<EngineSpan>(span);
      const uint8_t* p = GuestRecord<uint8_t>(s.position);
      out.insert(out.end(), p, p + s.length);
      SplitRingSpanBackward(ring, span, s.length);
    }
    return out;
  }
  std::vector<float> DrainFloats(uint32_t ring) {
    const std::vector<uint8_t> bytes = Drain(ring);
    std::vector<float> out(bytes.size() / 4);
    for (size_t k = 0; k < out.size(); ++k) {
      be_f32 v;
      std::memcpy(&v, bytes.data() + 4 * k, 4);
      out[k] = v;
    }
    return out;
  }
  static uint32_t Readable(uint32_t ring) { return GetRingAvailable(ring, kRingSideReadable); }
  // Fills the ring's free space with zeros.
  void Fill(uint32_t ring) { Push(ring, std::vector<uint8_t>(1u << 16, 0)); }
  uint32_t Span() const { return span_; }

  uint32_t work_ = 0;
  uint32_t mixer_ = 0;
  uint32_t engine_ = 0;
  uint32_t playing_ = 0;
  uint32_t span_ = 0;
};

}  // namespace korvend::soundengine::test
