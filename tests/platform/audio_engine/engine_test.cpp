// The console audio engine: the formats it takes, the buffers it queues and
// the mix a pull gives, through the engine's and voices' class tables.

#include "platform/audio_engine/engine.h"
#include "platform/audio_engine/wave_format.h"
#include "tests/platform/audio_engine/audio_engine_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace korvend::audio_engine {
namespace {

// Drives the engine the way a guest would, with records in guest memory and calls through class
// table slots, and reads the result from a manual output. Frames are mixed when a test calls Pull,
// so queue counts, played frames and samples can be checked exactly after each step. EngineTest
// wraps voice creation, submission and state reads. The refill tests add a hook that the pull
// itself calls to get more samples; it reaches its test's state through a global pointer, which
// has to be set before a started voice is pulled.
constexpr float kMinusThreeDb = 0.70710678f;

// `sub_format` is read when the tag is extensible and must then point to an array; with the other
// tags it may be null.
struct FormatSpec {
  uint16_t tag;
  uint16_t channels;
  uint32_t rate;
  uint16_t bits;
  const std::array<uint8_t, 16>* sub_format;
};

// Derives the sizes from the spec, so the record agrees with itself: 6 channels of 32 bits give a
// block of 24 bytes and, at 48000 Hz, 1152000 bytes a second. The record is cleared first, so a
// plain tag written after an extensible one keeps no extension fields.
void WriteFormat(uint32_t address, const FormatSpec& spec) {
  auto& record = *GuestRecord<WaveFormatRecord>(address);
  record = WaveFormatRecord{};
  record.format_tag = spec.tag;
  record.channels = spec.channels;
  record.samples_per_second = spec.rate;
  record.block_align = static_cast<uint16_t>(spec.channels * spec.bits / 8);
  record.average_bytes_per_second = spec.rate * record.block_align;
  record.bits_per_sample = spec.bits;
  if (spec.tag == kFormatTagExtensible) {
    record.extension_size = kExtensionSize;
    record.valid_bits_per_sample = spec.bits;
    record.sub_format = *spec.sub_format;
  }
}

TEST(WaveFormatTest, TakesFloatAndSixteenBitPcmOnly) {
  LoadTitleImage();
  GuestThreadContext thread;
  GuestStackScratch scratch(sizeof(WaveFormatRecord));
  struct Case {
    FormatSpec spec;
    bool ok;
  };
  // The accepted rows include the limits, 1 and 8 channels and 1000 and 200000 Hz, and refused
  // rows lie one step outside them. The last two rows pair a sub-format with the other one's
  // sample width.
  const Case cases[] = {
      {{kFormatTagExtensible, 6, 48000, 32, &kSubFormatIeeeFloat}, true},
      {{kFormatTagExtensible, 2, 44100, 16, &kSubFormatPcm}, true},
      {{kFormatTagPcm, 1, 1000, 16, nullptr}, true},
      {{kFormatTagPcm, 8, 200000, 16, nullptr}, true},
      {{kFormatTagPcm, 2, 44100, 8, nullptr}, false},
      {{3, 2, 44100, 32, nullptr}, false},
      {{kFormatTagPcm, 0, 44100, 16, nullptr}, false},
      {{kFormatTagPcm, 9, 44100, 16, nullptr}, false},
      {{kFormatTagPcm, 2, 999, 16, nullptr}, false},
      {{kFormatTagPcm, 2, 200001, 16, nullptr}, false},
      {{kFormatTagExtensible, 2, 48000, 16, &kSubFormatIeeeFloat}, false},
      {{kFormatTagExtensible, 2, 48000, 32, &kSubFormatPcm}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tag " << c.spec.tag << ", " << c.spec.channels << " channels, "
                                    << c.spec.rate << " Hz, " << c.spec.bits << " bits");
    WriteFormat(scratch.address(), c.spec);
    FormatResult read = ReadWaveFormat(scratch.address());
    EXPECT_EQ(read.ok, c.ok) << read.error;
  }
  // 16-bit stereo needs a block of 4 bytes, so a 3 makes an otherwise good record contradict
  // itself. A null address must come back as a refusal too.
  WriteFormat(scratch.address(), {kFormatTagPcm, 2, 44100, 16, nullptr});
  GuestRecord<WaveFormatRecord>(scratch.address())->block_align = 3;
  EXPECT_FALSE(ReadWaveFormat(scratch.address()).ok);
  EXPECT_FALSE(ReadWaveFormat(0).ok);
}

class EngineTest : public AudioEngineFixture {
 protected:
  // A voice of `channels` float channels at `rate`.
  uint32_t FloatVoice(uint32_t channels, uint32_t rate) {
    // The format record lives just for this call, so the voice cannot lean on it afterwards.
    GuestStackScratch format(sizeof(WaveFormatRecord));
    WriteFormat(format.address(),
                {kFormatTagExtensible, static_cast<uint16_t>(channels), rate, 32, &kSubFormatIeeeFloat});
    return MakeVoice(format.address());
  }

  // Submits `samples` (interleaved floats) from guest memory kept by the test.
  int32_t Submit(uint32_t voice, const std::vector<float>& samples, uint32_t data) {
    // The caller provides room for four bytes per sample at `data` and keeps it alive while the
    // buffer is queued. The buffer record itself is gone once this returns. Submitting again to
    // the same address overwrites samples that may still be waiting.
    auto* out = GuestRecord<be_f32>(data);
    for (size_t i = 0; i < samples.size(); ++i) out[i] = samples[i];
    GuestStackScratch record(sizeof(BufferRecord));
    auto& buffer = *record.as<BufferRecord>();
    buffer = BufferRecord{};
    buffer.audio_bytes = static_cast<uint32_t>(samples.size() * 4);
    buffer.audio_data = data;
    return CallVirtual<int32_t>(voice, kSourceSlotSubmitSourceBuffer, record.address(), 0u);
  }

  // The state record is 16 bytes: the count of queued buffers is its second word, and the frames
  // played are a 64-bit value at byte 8.
  uint32_t Queued(uint32_t voice) {
    GuestStackScratch state(16);
    CallVirtual(voice, kSourceSlotGetState, state.address());
    return state.as<be_u32>()[1];
  }
  uint64_t Played(uint32_t voice) {
    GuestStackScratch state(16);
    CallVirtual(voice, kSourceSlotGetState, state.address());
    return *GuestRecord<be_u64>(state.address() + 8);
  }
};

// The 600 samples have consecutive bit patterns, so a rounding in the last bit, a swapped channel
// or a shifted frame makes the exact comparison fail. The pull before the start must also leave
// the queue alone, since the later pull expects the ramp from its first frame.
TEST_F(EngineTest, AVoiceAtTheMixRateIsCopiedBitForBit) {
  MakeEngine(6, 6);
  const uint32_t voice = FloatVoice(6, 48000);
  ASSERT_NE(voice, 0u);
  std::vector<float> ramp(100 * 6);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = std::bit_cast<float>(0x3C000000u + static_cast<uint32_t>(i));
  GuestStackScratch data(ramp.size() * 4);
  ASSERT_EQ(Submit(voice, ramp, data.address()), 0);
  EXPECT_EQ(output_->Pull(10), std::vector<float>(60, 0.0f)) << "a voice not started is not mixed";
  ASSERT_EQ(CallVirtual<int32_t>(voice, kSourceSlotStart, 0u, 0u), 0);
  EXPECT_EQ(output_->Pull(100), ramp);
  EXPECT_EQ(Queued(voice), 0u);
  EXPECT_EQ(Played(voice), 100u);
}

// The mono voice has a single frame, which the first pull uses up, so the second pull holds the
// six-channel voice alone.
TEST_F(EngineTest, DefaultMatricesAndASetMatrixSpreadTheChannels) {
  MakeEngine(2, 2);
  const uint32_t mono = FloatVoice(1, 48000);
  const uint32_t six = FloatVoice(6, 48000);
  ASSERT_NE(mono, 0u);
  ASSERT_NE(six, 0u);
  GuestStackScratch mono_data(4);
  ASSERT_EQ(Submit(mono, {0.5f}, mono_data.address()), 0);
  CallVirtual<int32_t>(mono, kSourceSlotStart, 0u, 0u);
  std::vector<float> mix = output_->Pull(1);
  EXPECT_FLOAT_EQ(mix[0], 0.5f * kMinusThreeDb);
  EXPECT_FLOAT_EQ(mix[1], 0.5f * kMinusThreeDb);

  GuestStackScratch levels(12 * 4);
  // Each row of six belongs to one output channel and is indexed d * 6 + s. With the frame below,
  // the left front gets 0.1 + 0.15 + 0.125 = 0.375 and the right front 0.2 + 0.15 + 0.15 = 0.5.
  // The refused second call must leave this matrix in force.
  const float matrix[12] = {1, 0, 0.5f, 0, 0.25f, 0, 0, 1, 0.5f, 0, 0, 0.25f};
  for (int i = 0; i < 12; ++i) levels.as<be_f32>()[i] = matrix[i];
  ASSERT_EQ(CallVirtual<int32_t>(six, kVoiceSlotSetOutputMatrix, mastering_, 6u, 2u, levels.address(), 0u), 0);
  EXPECT_LT(CallVirtual<int32_t>(six, kVoiceSlotSetOutputMatrix, mastering_, 6u, 6u, levels.address(), 0u), 0)
      << "a matrix for another mastering count";
  const std::vector<float> frame = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
  GuestStackScratch six_data(24);
  ASSERT_EQ(Submit(six, frame, six_data.address()), 0);
  CallVirtual<int32_t>(six, kSourceSlotStart, 0u, 0u);
  mix = output_->Pull(1);
  for (int d = 0; d < 2; ++d) {
    float expected = 0.0f;
    for (int s = 0; s < 6; ++s) expected += matrix[d * 6 + s] * frame[s];
    EXPECT_FLOAT_EQ(mix[d], expected) << "front " << d;
  }
}

// At 24 kHz the source moves half a frame for each output frame, so values between two frames are
// their mean. The first pull stops before source position 1.5, and the second has to go on from
// there. Position 3.5 has no frame after it, so the last value, 3, is held.
TEST_F(EngineTest, ResamplingCarriesItsPhaseAcrossPulls) {
  MakeEngine(2, 2);
  const uint32_t voice = FloatVoice(2, 24000);
  ASSERT_NE(voice, 0u);
  GuestStackScratch data(8 * 4);
  ASSERT_EQ(Submit(voice, {0, 0, 1, 1, 2, 2, 3, 3}, data.address()), 0);
  CallVirtual<int32_t>(voice, kSourceSlotStart, 0u, 0u);
  std::vector<float> first = output_->Pull(3);
  std::vector<float> second = output_->Pull(5);
  first.insert(first.end(), second.begin(), second.end());
  const float expected[8] = {0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3};
  for (int f = 0; f < 8; ++f) EXPECT_FLOAT_EQ(first[2 * f], expected[f]) << "frame " << f;
  EXPECT_EQ(Queued(voice), 0u);

  // A ratio of 8 is clamped to the voice's maximum of 2: one source frame a
  // pull frame at 24 kHz (unclamped, the second frame would be past the end).
  ASSERT_EQ(Submit(voice, {0, 0, 1, 1, 2, 2, 3, 3}, data.address()), 0);
  ASSERT_EQ(CallVirtual<int32_t>(voice, kSourceSlotSetFrequencyRatio, 8.0f, 0u), 0);
  std::vector<float> fast = output_->Pull(3);
  EXPECT_FLOAT_EQ(fast[2], 1.0f);
  EXPECT_FLOAT_EQ(fast[4], 2.0f);
}

TEST_F(EngineTest, BuffersStayQueuedUntilTheirLastFrameIsMixed) {
  MakeEngine(2, 2);
  const uint32_t voice = FloatVoice(2, 48000);
  // Each buffer is 20 floats, that is 10 stereo frames or 80 bytes, which is why the second one
  // starts at byte 80.
  GuestStackScratch data(2 * 20 * 4);
  ASSERT_EQ(Submit(voice, std::vector<float>(20, 0.25f), data.address()), 0);
  ASSERT_EQ(Submit(voice, std::vector<float>(20, 0.5f), data.address() + 80), 0);
  CallVirtual<int32_t>(voice, kSourceSlotStart, 0u, 0u);
  output_->Pull(9);
  EXPECT_EQ(Queued(voice), 2u);
  output_->Pull(1);
  EXPECT_EQ(Queued(voice), 1u);
  EXPECT_EQ(output_->Pull(1)[0], 0.5f);
  // One frame of the second buffer has been mixed by now. The flush drops that partly played
  // buffer as well, and its nine unplayed frames do not count as played: 10 + 1 = 11.
  ASSERT_EQ(CallVirtual<int32_t>(voice, kSourceSlotFlushSourceBuffers), 0);
  EXPECT_EQ(Queued(voice), 0u);
  EXPECT_EQ(Played(voice), 11u);
}

TEST_F(EngineTest, SubmitRefusesPartsOfBuffersAndMemoryOutsideTheGuest) {
  MakeEngine(2, 2);
  const uint32_t voice = FloatVoice(2, 48000);
  GuestStackScratch data(64);
  GuestStackScratch record(sizeof(BufferRecord));
  auto& buffer = *record.as<BufferRecord>();
  struct Case {
    const char* what;
    uint32_t bytes, address, play_begin, loop_count;
  };
  // A stereo float frame is 8 bytes, so 16 bytes are two whole frames and 12 are one and a half.
  // Each row spoils one thing in a record that would otherwise be accepted.
  const Case cases[] = {
      {"a play range", 16, data.address(), 1, 0},
      {"a loop", 16, data.address(), 0, 1},
      {"half a frame", 12, data.address(), 0, 0},
      {"no bytes", 0, data.address(), 0, 0},
      {"uncommitted data", 16, 0x6FFF0000u, 0, 0},
      {"null data", 16, 0, 0, 0},
  };
  for (const Case& c : cases) {
    buffer = BufferRecord{};
    buffer.audio_bytes = c.bytes;
    buffer.audio_data = c.address;
    buffer.play_begin = c.play_begin;
    buffer.loop_count = c.loop_count;
    EXPECT_LT(CallVirtual<int32_t>(voice, kSourceSlotSubmitSourceBuffer, record.address(), 0u), 0) << c.what;
  }
  EXPECT_EQ(Queued(voice), 0u);
  buffer = BufferRecord{};
  buffer.audio_bytes = 8;
  buffer.audio_data = data.address();
  // The voice is never started, so nothing leaves the queue while it fills. The same record and
  // data may be queued repeatedly.
  for (uint32_t i = 0; i < kMaxQueuedBuffers; ++i) {
    ASSERT_EQ(CallVirtual<int32_t>(voice, kSourceSlotSubmitSourceBuffer, record.address(), 0u), 0);
  }
  EXPECT_LT(CallVirtual<int32_t>(voice, kSourceSlotSubmitSourceBuffer, record.address(), 0u), 0) << "a full queue";
}

// A refill hook handing over 100-frame stereo blocks of 0.5 until its budget
// is spent; the pull's thread waits on `release` when one is set.
struct RefillClient {
  uint32_t voice = 0;
  uint32_t budget = 0;
  // Counts the calls that hand over nothing as well, so it can exceed the number of blocks.
  uint32_t calls = 0;
  // These flags are atomic because the hook sets or reads them on the pull's thread while other
  // threads wait on them or change them.
  std::atomic<bool> entered{false};
  std::atomic<bool> release{true};
  std::atomic<bool> finished{false};
};
// The hook receives just a 32-bit context, so it finds its client here.
RefillClient* gClient = nullptr;

void HandOverHalfLevelBlock(uint32_t /*context*/) {
  RefillClient& client = *gClient;
  ++client.calls;
  client.entered = true;
  while (!client.release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (client.budget != 0u) {
    --client.budget;
    // 100 stereo frames are 200 samples or 800 bytes. The samples are big-endian: 0.5f is
    // 0x3F000000 and is stored as the swapped word 0x0000003F. The array dies with this call, yet
    // its samples are expected in the mix, so the voice needs its own copy.
    std::array<uint32_t, 200> block;
    block.fill(__builtin_bswap32(std::bit_cast<uint32_t>(0.5f)));
    EXPECT_EQ(SubmitPulledBlock(client.voice, reinterpret_cast<const uint8_t*>(block.data()), 800), 0);
  }
  // Set last, so a true value means that the hook has done its work.
  client.finished = true;
}

TEST_F(EngineTest, APullThatWouldRunAVoiceDryAsksItsRefillHookBeforeEachChunk) {
  MakeEngine(2, 2);
  RefillClient client;
  gClient = &client;
  client.voice = FloatVoice(2, 48000);
  client.budget = 7;
  GuestStackScratch data(300 * 2 * 4);
  ASSERT_EQ(Submit(client.voice, std::vector<float>(600, 0.25f), data.address()), 0);
  EXPECT_LT(SubmitPulledBlock(client.voice, data.as<uint8_t>(), 8), 0) << "no block without a hook";
  ASSERT_EQ(SetSourceVoiceRefill(client.voice, &HandOverHalfLevelBlock, 0), 0);
  EXPECT_EQ(output_->Pull(256), std::vector<float>(512, 0.0f)) << "a voice not started asks for nothing";
  EXPECT_EQ(client.calls, 0u);
  CallVirtual<int32_t>(client.voice, kSourceSlotStart, 0u, 0u);

  // 300 queued frames, then the seven blocks in the order handed over; a
  // hook that hands over nothing is not asked again within the chunk.
  const std::vector<float> mix = output_->Pull(1024);
  for (uint32_t f = 0; f < 1024; ++f) {
    const float expected = f < 300 ? 0.25f : f < 1000 ? 0.5f : 0.0f;
    ASSERT_EQ(mix[2 * f], expected) << "frame " << f;
  }
  // Chunks are 256 frames. The first leaves 44 of the 300 queued; three blocks make 344 and leave
  // 88; two make 288 and leave 32. The last two blocks then give just 232, so an eighth call comes
  // back empty and 24 frames stay silent.
  EXPECT_EQ(client.calls, 8u) << "three calls before the second chunk, two before the third, three before the last";
  output_->Pull(512);
  // The voice is dry and the budget spent, so each of the two chunks asks once.
  EXPECT_EQ(client.calls, 10u);
  EXPECT_EQ(Played(client.voice), 1000u);

  std::array<uint8_t, 8> frame{};
  EXPECT_LT(SubmitPulledBlock(client.voice, frame.data(), 4), 0) << "half a frame";
  EXPECT_LT(SubmitPulledBlock(client.voice, frame.data(), 0), 0) << "no frames";
  // The length given is far larger than the 8-byte array, so the refusal has to come before any
  // sample is read.
  EXPECT_LT(SubmitPulledBlock(client.voice, frame.data(), (kPulledBlockFrames + 1) * 8), 0) << "past a block";
  // No pull runs between these calls, so no block is given back and one more must be refused.
  for (uint32_t b = 0; b < kPulledBlocks; ++b) EXPECT_EQ(SubmitPulledBlock(client.voice, frame.data(), 8), 0);
  EXPECT_LT(SubmitPulledBlock(client.voice, frame.data(), 8), 0) << "every block still queued";
  gClient = nullptr;
}

TEST_F(EngineTest, DestroyingAVoiceWaitsForItsRunningRefillHook) {
  MakeEngine(2, 2);
  RefillClient client;
  gClient = &client;
  client.voice = FloatVoice(2, 48000);
  // Has to be false before the voice starts, or the hook could finish before the destroy begins.
  // The budget stays 0, so the hook submits nothing.
  client.release = false;
  ASSERT_EQ(SetSourceVoiceRefill(client.voice, &HandOverHalfLevelBlock, 0), 0);
  CallVirtual<int32_t>(client.voice, kSourceSlotStart, 0u, 0u);
  std::thread pull([&] { output_->Pull(256); });
  while (!client.entered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::thread destroy([&] {
    // The fixture's guest context belongs to the test thread; this thread makes a guest call and
    // sets up its own.
    GuestThreadContext thread;
    CallVirtual(client.voice, kVoiceSlotDestroyVoice);
    EXPECT_TRUE(client.finished) << "the destroy returned while the hook ran";
  });
  // Gives the destroy time to return too early; `finished` would then still be false and the check
  // in its thread would fail.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  client.release = true;
  destroy.join();
  pull.join();
  // The voice is already gone, and TearDown would otherwise destroy it a second time.
  sources_.clear();
  gClient = nullptr;
}

TEST_F(EngineTest, TheMasteringVoiceTakesTheDevicesChannelsForZero) {
  MakeEngine(4, 0);
  GuestStackScratch details(12);
  CallVirtual(mastering_, kVoiceSlotGetVoiceDetails, details.address());
  EXPECT_EQ(details.as<be_u32>()[1], 4u);
  EXPECT_EQ(details.as<be_u32>()[2], 48000u);
  GuestStackScratch out(4);
  EXPECT_LT(CallVirtual<int32_t>(engine_, kEngineSlotCreateMasteringVoice, GuestPtr<be_u32>(out.address()), 2u,
                                 48000u, 0u, 0u, 0u),
            0)
      << "a second mastering voice";
}

TEST_F(EngineTest, TheTestSwitchAndALiveEngineRefuseCreation) {
  GuestStackScratch out(4);
  // No engine is live yet, so this refusal comes from the switch alone. It is turned off again
  // before MakeEngine, which needs creation to succeed.
  SetEngineCreationRefused(true);
  EXPECT_LT(XAudio2Create(GuestPtr<be_u32>(out.address()), 0, 0), 0);
  SetEngineCreationRefused(false);
  MakeEngine(2, 2);
  EXPECT_LT(XAudio2Create(GuestPtr<be_u32>(out.address()), 0, 0), 0);
}

}  // namespace
}  // namespace korvend::audio_engine
