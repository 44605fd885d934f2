// Sample sounds on a sound engine of their own: formats without a reader, the status through start, stop, halt and
// the voice's states, the region count handed to the voice, a stolen voice,
// the release wait, and a memory sound rendered until its voice stops.

#include "soundengine/core/engine_core.h"
#include "soundengine/core/sound_engine.h"
#include "soundengine/core/update_worker.h"
#include "soundengine/sample/sample_readers.h"
#include "soundengine/sample/sample_sound.h"
#include "soundengine/sample/stolen_voice.h"
#include "soundengine/stream/span_queue.h"
#include "soundengine/voices/engine_voice.h"
#include "soundengine/voices/pool_voice.h"
#include "soundengine/voices/voice_bank.h"
#include "soundengine/voices/voice_element.h"
#include "tests/soundengine/mix_fixture.h"
#include "tools/block_stream_writer.h"
#include "tools/sample_data_writer.h"
#include "tools/wav_writer.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace korvend::soundengine::test {
namespace {

constexpr GuestFunctionDef kSampleSoundTestFunctions[] = {
    GUEST_FUNCTION(RenderTestSource), GUEST_FUNCTION(CountedAllocate), GUEST_FUNCTION(CountedFree)};

constexpr uint32_t kBlockFormat = 0;
constexpr uint32_t kPcmFormat = 2;
constexpr uint32_t kNoReaderFormat = 3;
constexpr uint32_t kFrames = 256;
constexpr uint32_t kPlanes = 6;

class SampleSoundTest : public MixTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kSampleSoundTestFunctions); }
  void SetUp() override {
    MixTest::SetUp();
    HoldEngineUpdateThreads(true);
    const uint32_t config = Scratch(sizeof(SoundEngineConfig));
    *GuestRecord<SoundEngineConfig>(config) =
        SoundEngineConfig{48000.0f, 128, kEngineSourceCapacity, kEngineGroupCount};
    result_ = Scratch(4);
    engine_ = CreateSoundEngineWithConfig(heap_, config, result_);
    ASSERT_NE(engine_, 0u);
    context_ = GuestRecord<SoundEngine>(engine_)->core;
    planes_ = Scratch(4 * kPlanes);
    for (uint32_t j = 0; j < kPlanes; ++j) GuestRecord<be_u32>(planes_)[j] = Scratch(4 * kFrames);
  }
  void TearDown() override {
    CallVirtual<void>(engine_, kEngineSlotRelease, result_);
    HoldEngineUpdateThreads(false);
  }

  uint32_t Place(const std::vector<uint8_t>& bytes) {
    const uint32_t at = Scratch(static_cast<uint32_t>(bytes.size()));
    std::memcpy(GuestRecord<uint8_t>(at), bytes.data(), bytes.size());
    return at;
  }
  // A create record of `kind` for `format`.
  uint32_t Record(uint32_t kind, uint32_t format, uint32_t channels, float rate) {
    const uint32_t record = Scratch(48);
    be_u32* w = GuestRecord<be_u32>(record);
    w[0] = context_;
    w[1] = 0xB0;
    w[2] = channels;
    *GuestRecord<be_f32>(record + 12) = rate;
    w[5] = format;
    w[7] = kind;
    return record;
  }
  uint32_t MemorySound(const std::vector<uint8_t>& bytes, uint32_t format, uint32_t channels, float rate) {
    const uint32_t record = Record(kMemorySound, format, channels, rate);
    GuestRecord<be_u32>(record)[8] = Place(bytes);
    GuestRecord<be_u32>(record)[9] = static_cast<uint32_t>(bytes.size());
    return CreateMemorySampleSound(record);
  }
  // A mono 48 kHz PCM sound of `frames` frames with a one-region table.
  uint32_t PcmSound(uint32_t frames) {
    const std::vector<uint8_t> wav =
        tools::WriteWav({1, 48000}, tools::SineSamples({1, 48000}, 440.0, 0.5, frames));
    const std::vector<uint8_t> data =
        tools::WriteSampleData({wav, {{static_cast<uint32_t>(wav.size())}}, true});
    return MemorySound(data, kPcmFormat, 1, 48000.0f);
  }
  void Render() { CallVirtual<void>(engine_, kEngineSlotRender, kPlanes, kFrames, planes_, result_); }
  // Full volume, an envelope that holds at unity and the first channel
  // straight to the first plane: a cleared parameter record would end the
  // envelope, and with it the voice, after the first block.
  static void MakeAudible(uint32_t sound) {
    SetSoundVoiceFloatAtEight(sound, 1.0);
    SetSoundVoiceSixFloats(sound, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0);
    SetSoundVoiceFloatInArrayOne(sound, 0, 1.0);
  }
  // Frames of the first plane up to its last non-zero one, counted over
  // every render so far.
  void Listen() {
    const be_f32* plane = GuestRecord<be_f32>(GuestRecord<be_u32>(planes_)[0]);
    for (uint32_t k = 0; k < kFrames; ++k) {
      if (float{plane[k]} != 0.0f) heard_ = rendered_ + k + 1;
    }
    rendered_ += kFrames;
  }
  // Updates and renders until the status is `status` (at most `rounds`).
  uint32_t RunUntil(uint32_t sound, int32_t status, uint32_t rounds) {
    for (uint32_t i = 0; i < rounds; ++i) {
      UpdateSampleSound(sound);
      if (S(sound).status == status) return i;
      Render();
      Listen();
    }
    return rounds;
  }
  static SampleSound& S(uint32_t sound) { return *GuestRecord<SampleSound>(sound); }
  static SampleReader& R(uint32_t sound) { return *GuestRecord<SampleReader>(S(sound).reader); }
  static VoiceStateRecord& VS(uint32_t voice) {
    return *GuestRecord<VoiceStateRecord>(GuestRecord<VoiceElement>(voice)->stateRecord);
  }
  static VoiceParamRecord& VP(uint32_t voice) {
    return *GuestRecord<VoiceParamRecord>(GuestRecord<VoiceElement>(voice)->paramRecord);
  }

  uint32_t engine_ = 0;
  uint32_t context_ = 0;
  uint32_t result_ = 0;
  uint32_t planes_ = 0;
  uint32_t rendered_ = 0;
  uint32_t heard_ = 0;
};

TEST_F(SampleSoundTest, AStartedMemoryPcmSoundFeedsItsVoiceAndIsDoneOnceTheRenderedVoiceStops) {
  const uint32_t sound = PcmSound(2400);
  ASSERT_NE(sound, 0u);
  MakeAudible(sound);
  EXPECT_EQ(S(sound).status, kSoundIdle);
  EXPECT_NE(S(sound).voice, 0u);
  EXPECT_EQ(GuestRecord<PoolVoice>(S(sound).voice)->ownerSound, sound);
  StartSampleSound(sound);
  EXPECT_EQ(S(sound).status, kSoundStarted);
  UpdateSampleSound(sound);
  EXPECT_EQ(VP(S(sound).voice).positionMode, 1u);  // the region count
  EXPECT_LT(RunUntil(sound, kSoundPastStart, 20), 20u);
  const uint32_t rounds = RunUntil(sound, kSoundDone, 200);
  EXPECT_LT(rounds, 200u);
  EXPECT_EQ(GetQueuedLength(S(sound).ring, 1), 0u);  // every region went to the voice
  EXPECT_EQ(GetWordAtThirtyTwo(sound), static_cast<uint32_t>(kSoundDone));
  EXPECT_GT(heard_, 2400u - kFrames);  // the whole sound was heard, and nothing after it
  EXPECT_LE(heard_, 2400u + kFrames);
  EXPECT_LE(rendered_, 2400u + 3 * kFrames);  // done within a few blocks of its end
  StopSampleSound(sound);  // done: idle without touching the voice
  EXPECT_EQ(S(sound).status, kSoundIdle);
  EXPECT_EQ(S(sound).stopFlag, 0);
  DestroySampleSound(sound);
}

TEST_F(SampleSoundTest, AClearedEnvelopeEndsTheSoundAfterItsFirstBlock) {
  const uint32_t sound = PcmSound(2400);  // sustain level 0: the envelope finishes at once
  ASSERT_NE(sound, 0u);
  StartSampleSound(sound);
  EXPECT_LE(RunUntil(sound, kSoundDone, 200), 3u);
  DestroySampleSound(sound);
}

TEST_F(SampleSoundTest, ALoopingBlockCodedSoundStillPlaysAfterTenTimesItsLength) {
  constexpr uint32_t kLoopFrames = 3200;  // 100 ms at 32 kHz
  std::vector<float> wave(kLoopFrames);
  for (size_t i = 0; i < wave.size(); ++i) wave[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
  tools::BlockStreamHeader header;
  header.region_count = 0;
  header.sample_count = kLoopFrames;
  header.filter_frequency = 440;
  // As the voice plays it: the header, the coded blocks and an empty end block.
  std::vector<uint8_t> stream = tools::WriteStreamHeaderChunk(header);
  std::vector<uint8_t> blocks = tools::EncodeStreamBlocks(header, {wave});
  stream.insert(stream.end(), blocks.begin(), blocks.end() - header.block_bytes);
  stream.insert(stream.end(), {0x80, 0x01, 0x00, 0x00});
  const uint32_t size = static_cast<uint32_t>(stream.size());
  const uint32_t sound = MemorySound(tools::WriteSampleData({stream, {{size, true}}, true}), kBlockFormat, 1, 32000.0f);
  ASSERT_NE(sound, 0u);
  MakeAudible(sound);
  StartSampleSound(sound);
  const uint32_t rounds = 10 * kLoopFrames * 48000 / 32000 / kFrames + 1;
  EXPECT_EQ(RunUntil(sound, kSoundDone, rounds), rounds);
  EXPECT_EQ(S(sound).status, kSoundPastStart);
  EXPECT_GT(heard_, rendered_ - kFrames);  // the last block still sounds
  EXPECT_EQ(VS(S(sound).voice).state, 4u);  // running
  HaltSampleSoundAndReader(sound);
  EXPECT_LT(RunUntil(sound, kSoundIdle, 50), 50u);
  DestroySampleSound(sound);
}

TEST_F(SampleSoundTest, AFormatAboveTwoMakesNoReaderAndFollowsTheVoiceOnly) {
  const uint32_t sound = MemorySound({1, 2, 3, 4}, kNoReaderFormat, 1, 48000.0f);
  ASSERT_NE(sound, 0u);
  EXPECT_EQ(S(sound).reader, 0u);
  EXPECT_EQ(GetSampleSoundReaderTime(sound), 0.0f);
  StartSampleSound(sound);
  VS(S(sound).voice).state = kEngineVoiceRunning;
  UpdateSampleSound(sound);
  EXPECT_EQ(S(sound).status, kSoundPastStart);
  EXPECT_EQ(VP(S(sound).voice).positionMode, 0u);
  VS(S(sound).voice).state = kEngineVoiceStopped;
  UpdateSampleSound(sound);
  EXPECT_EQ(S(sound).status, kSoundDone);
  DestroySampleSound(sound);
}

TEST_F(SampleSoundTest, AStopCompletesOnceTheVoiceReportsResetOrStoppedAndTheReaderIsIdle) {
  const uint32_t sound = PcmSound(48000);
  StartSampleSound(sound);
  const uint32_t voice = S(sound).voice;
  VS(voice).state = kEngineVoiceRunning;
  UpdateSampleSound(sound);
  ASSERT_EQ(S(sound).status, kSoundPastStart);
  StopSampleSound(sound);
  EXPECT_EQ(S(sound).stopFlag, 1);
  EXPECT_NE(VS(voice).command & kVoiceCommandStop, 0u);
  UpdateSampleSound(sound);
  EXPECT_EQ(S(sound).status, kSoundPastStart);  // the voice still runs
  VS(voice).state = kEngineVoiceStopped;
  UpdateSampleSound(sound);
  EXPECT_EQ(S(sound).status, kSoundIdle);
  EXPECT_EQ(R(sound).state, kReaderIdle);
  // A failed reader that is not idle yet keeps the fault: a reader of the
  // base class, whose update does nothing, stands for one.
  StartSampleSound(sound);
  HaltSampleSound(sound);
  EXPECT_NE(VS(voice).command & kVoiceCommandHalt, 0u);
  const uint32_t table = R(sound).table;
  DeleteSampleReader(S(sound).reader, 0);
  R(sound).state = kReaderFault;
  VS(voice).state = kEngineVoiceReset;
  UpdateSampleSound(sound);
  EXPECT_EQ(S(sound).status, kSoundSourceFault);
  R(sound).state = kReaderIdle;
  UpdateSampleSound(sound);
  EXPECT_EQ(S(sound).status, kSoundIdle);
  R(sound).table = table;
  DestroySampleSound(sound);
}

TEST_F(SampleSoundTest, TheRegionCountGoesToTheVoiceWithTheParamsBitOncePerPass) {
  const std::vector<uint8_t> data = tools::WriteSampleData({std::vector<uint8_t>(64, 0), {{16}, {16}, {32}}, true});
  const uint32_t sound = MemorySound(data, kPcmFormat, 1, 48000.0f);
  const uint32_t voice = S(sound).voice;
  StartSampleSound(sound);
  VS(voice).command = 0;
  UpdateSampleSound(sound);
  EXPECT_EQ(VP(voice).positionMode, 3u);
  EXPECT_EQ(VS(voice).command, kVoiceCommandParams);
  VS(voice).command = 0;
  UpdateSampleSound(sound);  // the table is read once
  EXPECT_EQ(VS(voice).command & kVoiceCommandParams, 0u);
  DestroySampleSound(sound);
}

TEST_F(SampleSoundTest, AStolenVoiceLeavesTheSoundHaltingUntilItsReaderIsIdle) {
  for (int32_t status : {kSoundStarted, kSoundPastStart, kSoundSourceFault}) {
    const uint32_t sound = PcmSound(4800);
    StartSampleSound(sound);
    S(sound).status = status;
    const uint32_t voice = S(sound).voice;
    DetachStolenVoice(sound);
    EXPECT_EQ(S(sound).voice, 0u) << status;
    EXPECT_EQ(S(sound).stopFlag, 1) << status;
    EXPECT_EQ(R(sound).enable, 0) << status;
    UpdateSampleSound(sound);
    EXPECT_EQ(S(sound).status, kSoundIdle) << status;
    // The voice went to the stealing pool: give it back as the pool would.
    ReleaseBankVoice(GuestRecord<EngineCore>(context_)->voiceBank, voice);
    DestroySampleSound(sound);
  }
}

TEST_F(SampleSoundTest, ReleasingAStartedSoundWaitsForItsStopAndLetsGoOfEverything) {
  const uint32_t sound = PcmSound(4800);
  StartSampleSound(sound);
  const uint32_t voice = S(sound).voice;
  VS(voice).state = kEngineVoiceStopped;  // the caller's voice has stopped
  ReleaseSampleSound(sound);
  EXPECT_EQ(S(sound).status, kSoundIdle);
  EXPECT_EQ(S(sound).reader, 0u);
  EXPECT_EQ(S(sound).ring, 0u);
  EXPECT_EQ(S(sound).voice, 0u);
  DeleteMemorySampleSound(sound, 1);
}

}  // namespace
}  // namespace korvend::soundengine::test
