#pragma once
// Voice tests: a bank of one 8-voice pool whose voice table and request
// cursor are handed to an engine voice pool (as the engine core wires
// them), over a test engine record (output rate at +12, a route mixer with
// room for every voice at +96); lent voices with PCM parameters; front-end
// rings of sample data as span queues; bare voice records for the span
// exchange alone.

#include "soundengine/core/dispatch.h"
#include "soundengine/mix/route_mixer.h"
#include "soundengine/stream/span_queue.h"
#include "soundengine/voice/stream_voice.h"
#include "soundengine/voice/units.h"
#include "soundengine/voices/engine_voice.h"
#include "soundengine/voices/engine_voice_pool.h"
#include "soundengine/voices/pool_voice.h"
#include "soundengine/voices/voice_bank.h"
#include "soundengine/voices/voice_pool.h"
#include "tests/soundengine/mix_fixture.h"

#include <vector>

namespace korvend::soundengine::test {

class VoicesTest : public MixTest {
 protected:
  static constexpr uint32_t kPoolVoices = 8;
  static constexpr uint32_t kOwnerWord = 0x0E;
  static constexpr uint32_t kPcmMode = 2;
  static constexpr uint32_t kMixerRoutes = 72;

  void SetUp() override {
    MixTest::SetUp();
    engine_ = Scratch(128);
    *GuestRecord<be_f32>(engine_ + kEngineOutputRateOffset) = kMaxSampleRate;
    *GuestRecord<be_u32>(engine_ + kEngineRouteMixerOffset) = CreateRouteMixer(heap_, 0, kMixerRoutes, 0);
    span_ = Scratch(sizeof(EngineSpan));
  }
  void TearDown() override {
    if (enginePool_ != 0u) ReleaseEngineVoicePool(enginePool_);
    if (bank_ != 0u) {
      CleanUpVoiceBank(bank_);
      DeleteVoiceBank(bank_, 1);
    }
  }

  // The bank, its pool 0 and the engine voice pool over them.
  void MakeVoices(uint32_t voices = kPoolVoices) {
    const uint32_t capacities = Scratch(4);
    *GuestRecord<be_u32>(capacities) = voices;
    bank_ = CreateVoiceBank(heap_, kOwnerWord, capacities, 1);
    ASSERT_NE(bank_, 0u);
    pool_ = GuestRecord<be_u32>(Bank().pools)[0];
    enginePool_ = CreateEngineVoicePool(heap_, engine_, voices, kOwnerWord, GetBankPoolVoiceTable(bank_, 0),
                                        GetBankPoolRequestCursor(bank_, 0));
    ASSERT_NE(enginePool_, 0u);
  }
  VoiceBank& Bank() const { return *GuestRecord<VoiceBank>(bank_); }
  VoicePool& Pool() const { return *GuestRecord<VoicePool>(pool_); }

  // A lent voice with mono PCM parameters, its ring set to `ring`.
  uint32_t Lend(uint32_t ring = 0) {
    const uint32_t voice = AcquirePoolVoice(pool_, 1, kPcmMode);
    if (voice == 0u) return 0;
    SetVoiceFormat(voice, 1, kMaxSampleRate);
    SetVoiceParamFloat8(voice, 1.0);
    SetVoiceParamWord396(voice, kPcmMode);
    PV(voice).ring = ring;
    return voice;
  }
  // The engine voice sharing the pool voice's records.
  uint32_t EngineOf(uint32_t voice) const {
    const EngineVoicePool& p = *GuestRecord<EngineVoicePool>(enginePool_);
    for (uint32_t i = 0; i < p.count; ++i) {
      const uint32_t engine = GuestRecord<be_u32>(p.voices)[i];
      if (EV(engine).element.stateRecord == PV(voice).element.stateRecord) return engine;
    }
    return 0;
  }
  // One engine pass; every voice's command word is 0 after it and its state
  // copy equals its state word.
  void Pass() {
    UpdateEngineVoicePool(enginePool_);
    const EngineVoicePool& p = *GuestRecord<EngineVoicePool>(enginePool_);
    for (uint32_t i = 0; i < p.count; ++i) {
      const EngineVoice& v = EV(GuestRecord<be_u32>(p.voices)[i]);
      const VoiceStateRecord& s = *GuestRecord<VoiceStateRecord>(v.element.stateRecord);
      EXPECT_EQ(s.command, 0u) << "voice " << i;
      EXPECT_EQ(v.stateCopy, s.state) << "voice " << i;
    }
  }
  // Puts `length` bytes of sample data into the voice's front-end slot 1,
  // as its ring service would.
  void FillFrontSlot(uint32_t voice, uint32_t length) {
    VoiceStateRecord& s = S(voice);
    s.frontAddress[1] = Scratch(length);
    s.frontLength[1] = length;
    s.frontCounter = s.frontCounter + 1u;
    PV(voice).frontIndex = 1;
  }

  static PoolVoice& PV(uint32_t voice) { return *GuestRecord<PoolVoice>(voice); }
  static EngineVoice& EV(uint32_t voice) { return *GuestRecord<EngineVoice>(voice); }
  static VoiceStateRecord& S(uint32_t voice) {
    return *GuestRecord<VoiceStateRecord>(GuestRecord<VoiceElement>(voice)->stateRecord);
  }
  static VoiceParamRecord& P(uint32_t voice) {
    return *GuestRecord<VoiceParamRecord>(GuestRecord<VoiceElement>(voice)->paramRecord);
  }
  // The playback's stream voice.
  static StreamVoice& Core(uint32_t engine) {
    return *GuestRecord<StreamVoice>(GuestRecord<StreamSound>(EV(engine).playback)->voice);
  }

  // Span queues: `Queue` in join mode; a span appended to a queue.
  uint32_t Queue(uint32_t nodes) { return CreatePlainSpanQueue(heap_, 1, nodes); }
  void Append(uint32_t queue, uint32_t number, uint32_t position, uint32_t length) {
    *GuestRecord<EngineSpan>(span_) = EngineSpan{position, length};
    AppendSpan(queue, number, span_);
  }
  EngineSpan Take(uint32_t queue, uint32_t number) {
    TakeSpan(queue, number, 0xFFFFFFFFu, span_);
    return *GuestRecord<EngineSpan>(span_);
  }

  // A bare engine voice and pool voice over one state record, for the span
  // exchange alone: queue = the engine voice's span queue, ring = the
  // pool voice's.
  struct BareHalves {
    uint32_t engine, front, state;
  };
  BareHalves Halves(uint32_t queue, uint32_t ring) {
    BareHalves h{Scratch(sizeof(EngineVoice)), Scratch(sizeof(PoolVoice)), Scratch(sizeof(VoiceStateRecord))};
    EV(h.engine).element.stateRecord = h.state;
    EV(h.engine).queue = queue;
    PV(h.front).element.stateRecord = h.state;
    PV(h.front).ring = ring;
    GuestRecord<VoiceStateRecord>(h.state)->frontCounter = 1;
    GuestRecord<VoiceStateRecord>(h.state)->engineCounter = 1;
    return h;
  }

  uint32_t engine_ = 0;
  uint32_t bank_ = 0;
  uint32_t pool_ = 0;
  uint32_t enginePool_ = 0;
  uint32_t span_ = 0;
};

}  // namespace korvend::soundengine::test
