// The audio stream thread: what a fill submits, from which planes, and how
// the thread keeps three buffers queued.

#include "game/audio/audio_engine_calls.h"
#include "game/audio/audio_stream_thread.h"
#include "game/audio/image_constants_audio.h"
#include "game/memory/memory_api.h"
#include "generated/default/guest_atomic.h"
#include "platform/audio_engine/xaudio2.h"
#include "platform/xapi/close_handle.h"
#include "platform/xapi/wait.h"
#include "tests/game/audio/audio_fixture.h"
#include "tests/support/log_recorder.h"
#include "tests/support/title_with_functions.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstring>
#include <thread>

namespace korvend::audio {
namespace {

// Drives the audio stream object on an audio engine and checks the rendered mix against a ramp
// callback whose samples name their own plane and frame. Most tests stop the worker thread first,
// so a fill happens only on a direct call, and then read the voice's state or pull frames from the
// output. One test leaves the worker running to watch it top the queue up, and another pulls past
// the queue's end to reach the refill hook. The callback's count and answer are globals reset
// before each test, and a stream must be released before the engine it plays on.
uint32_t gCallbackCalls = 0;
uint32_t gCallbackAnswer = kStreamFrames;

// Plane k, frame f: the float whose bits are 0x3F000000 + 1000k + f.
float RampSample(uint32_t plane, uint32_t frame) { return std::bit_cast<float>(0x3F000000u + 1000 * plane + frame); }

// Every plane is written in full whatever the answer will be, so a test that lowers or raises the
// answer changes only the count the fill sees. Planes are 1000 apart in the ramp and a block has
// 256 frames, so no two samples of a block share a value: plane 1, frame 2 has the bits 0x3F000000
// + 1002.
uint32_t RampCallback(uint32_t /*context*/, uint32_t channels, GuestPtr<be_u32> planes, uint32_t frames) {
  ++gCallbackCalls;
  for (uint32_t k = 0; k < channels; ++k) {
    auto* plane = GuestRecord<be_f32>(planes[k]);
    for (uint32_t f = 0; f < frames; ++f) plane[f] = RampSample(k, f);
  }
  return gCallbackAnswer;
}

// The title must be loaded with this table, since the stream stores its callback as a guest
// address and UseRampCallback looks that address up for RampCallback.
constexpr GuestFunctionDef kTestFunctions[] = {GUEST_FUNCTION(RampCallback)};

class AudioStreamThreadTest : public AudioFixture {
 protected:
  static void SetUpTestSuite() {
    test::LoadTitleWith(kTestFunctions);
  }

  void SetUp() override {
    AudioFixture::SetUp();
    gCallbackCalls = 0;
    gCallbackAnswer = kStreamFrames;
  }

  void TearDown() override {
    // The stream goes before the engine that owns its voice. A zero object_ means the start failed
    // or the test has already released it.
    if (object_ != 0u) ReleaseAudioStreamThread(object_);
    ReleaseAudioEngineIfHeld();
    EXPECT_EQ(audio_engine::LiveEngine(), nullptr);
  }

  // A started object whose thread is stopped again: fills happen only when
  // the test makes them, on a voice nothing pulls unless the test does.
  void StartWithoutThread(uint32_t mastering_channels) {
    UseOutput(mastering_channels);
    ASSERT_EQ(AcquireAudioEngine(), 1u);
    object_ = StartAudioStreamThread();
    ASSERT_NE(object_, 0u);
    AudioStreamThread& stream = Stream();
    AtomicStore(stream.stop, 1);
    // The stop flag is set before this wait, which has no timeout: without the flag the worker
    // would go on and the wait would not end. The handle is closed only once the thread is gone,
    // then zeroed so that no closed handle stays in the object.
    xapi::WaitForSingleObject(stream.thread, 0xFFFFFFFF);
    xapi::CloseHandle(stream.thread);
    stream.thread = 0;
    // Drops what the start and the worker had queued, so a test counts from an empty queue.
    CallVirtual<int32_t>(stream.voice, audio_engine::kSourceSlotFlushSourceBuffers);
    // With no refill hook an empty queue stays empty during a pull, which lets a test see that a
    // fill submitted nothing.
    audio_engine::SetSourceVoiceRefill(stream.voice, nullptr, 0);
  }

  AudioStreamThread& Stream() const { return *GuestRecord<AudioStreamThread>(object_); }

  uint32_t Queued() const {
    // The voice state takes 16 bytes: a context word, the queued buffer count at offset 4 and the
    // 64-bit count of samples played at offset 8, which Played reads.
    GuestStackScratch state(16);
    CallVirtual(Stream().voice, audio_engine::kSourceSlotGetState, state.address());
    return state.as<be_u32>()[1];
  }
  uint64_t Played() const {
    GuestStackScratch state(16);
    CallVirtual(Stream().voice, audio_engine::kSourceSlotGetState, state.address());
    return *GuestRecord<be_u64>(state.address() + 8);
  }

  void UseRampCallback(uint32_t active) {
    SetAudioStreamCallback(object_, GuestAddressOf<&RampCallback>(), 0);
    // Written after the callback is set, so the value the test asked for is the one that stands
    // during the fill.
    Stream().active = active;
  }

  uint32_t object_ = 0;
};

TEST_F(AudioStreamThreadTest, FramesAreThePlanesThroughTheChannelOrderBitForBit) {
  StartWithoutThread(6);
  UseRampCallback(1);
  // Read before the fill, which moves ring_index on; ring[ring] is then the buffer that was just
  // filled.
  const uint32_t ring = Stream().ring_index;
  FillNextAudioBuffer(object_);
  EXPECT_EQ(gCallbackCalls, 1u);
  const std::vector<float> mix = output_->Pull(kStreamFrames);
  // Indexed by output slot, giving the source plane: slots 2 and 3 take planes 4 and 5, and slots
  // 4 and 5 take planes 2 and 3. In frame 0, mix[2] therefore has the bits 0x3F000000 + 4000.
  const std::array<uint32_t, 6> order = {0, 1, 4, 5, 2, 3};
  for (uint32_t f = 0; f < kStreamFrames; ++f) {
    for (uint32_t k = 0; k < kStreamChannels; ++k) {
      const float expected = RampSample(order[k], f);
      ASSERT_EQ(std::bit_cast<uint32_t>(mix[f * 6 + k]), std::bit_cast<uint32_t>(expected))
          << "frame " << f << ", slot " << k;
      ASSERT_EQ(std::bit_cast<uint32_t>(float{Stream().ring[ring][f * 6 + k]}), std::bit_cast<uint32_t>(expected));
    }
  }
}

TEST_F(AudioStreamThreadTest, WithoutAnActiveCallbackTheBufferIsSilence) {
  StartWithoutThread(6);
  // Any value but 1 might pass for "on" in a plain non-zero test; 2 shows that it does not call
  // the callback.
  for (uint32_t active : {0u, 2u}) {
    SCOPED_TRACE(active);
    UseRampCallback(active);
    FillNextAudioBuffer(object_);
    EXPECT_EQ(gCallbackCalls, 0u);
    EXPECT_EQ(output_->Pull(kStreamFrames), std::vector<float>(kStreamFrames * 6, 0.0f));
  }
  SetAudioStreamCallback(object_, 0, 0);
  EnableAudioStreamCallback(object_);
  FillNextAudioBuffer(object_);
  // Silence in the pull could also come from an empty queue, so the count shows that a silent
  // buffer was really submitted although the callback address is zero.
  EXPECT_EQ(Queued(), 1u);
  EXPECT_EQ(output_->Pull(kStreamFrames), std::vector<float>(kStreamFrames * 6, 0.0f));
}

TEST_F(AudioStreamThreadTest, TheCallbacksCountSetsWhatIsSubmittedAndTheRingAlwaysAdvances) {
  StartWithoutThread(6);
  UseRampCallback(1);
  struct Case {
    uint32_t answer;
    uint32_t queued;
    uint64_t played;
  };
  // An answer of 0 submits nothing, 100 submits a short buffer, and 300 is cut to the block's 256
  // frames.
  const Case cases[] = {{0, 0, 0}, {100, 1, 100}, {300, 1, 256}};
  test::LogRecorder log;
  uint32_t ring = Stream().ring_index;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    CallVirtual<int32_t>(Stream().voice, audio_engine::kSourceSlotFlushSourceBuffers);
    // The played count runs on over the voice's life, so each case measures the difference.
    const uint64_t before = Played();
    gCallbackAnswer = c.answer;
    FillNextAudioBuffer(object_);
    EXPECT_EQ(Queued(), c.queued);
    // Twice a block is pulled so that the buffer's own length, not the length of the pull, limits
    // what is played.
    output_->Pull(2 * kStreamFrames);
    EXPECT_EQ(Played() - before, c.played);
    ring = (ring + 1) % 3;
    EXPECT_EQ(Stream().ring_index, ring);
  }
  EXPECT_TRUE(log.Contains("Audio stream: the fill callback answered 300 frames of 256: clamped"));
  const uint32_t start = Stream().ring_index;
  // Three steps go once round the ring, so the wrap from 2 to 0 is met wherever the loop starts.
  for (uint32_t i = 1; i <= 3; ++i) {
    FillNextAudioBuffer(object_);
    EXPECT_EQ(Stream().ring_index, (start + i) % 3);
  }
}

TEST_F(AudioStreamThreadTest, TheThreadRefillsToThreeBuffersAfterGetState) {
  UseOutput(6);
  ASSERT_EQ(AcquireAudioEngine(), 1u);
  object_ = StartAudioStreamThread();
  ASSERT_NE(object_, 0u);
  // Polls because the worker runs on its own time. It gives up after five seconds and returns the
  // count it last saw, so a failure reports that number instead of hanging.
  auto wait_for_three = [&] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Queued() < 3u && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Queued();
  };
  // The start queues its own buffer before the thread runs, so the thread
  // tops the ring up to three and never a fourth.
  EXPECT_EQ(wait_for_three(), 3u);
  output_->Pull(2 * kStreamFrames);
  EXPECT_EQ(wait_for_three(), 3u) << "two played leave one or two, and the thread fills up to three";
  EXPECT_EQ(Played(), 2 * kStreamFrames);
}

// A pull of a whole device period with three buffers queued: the pulling
// thread, which runs no guest code of its own, renders the fourth block
// itself, so every frame is the callback's and the ring stays the thread's.
TEST_F(AudioStreamThreadTest, APullLongerThanTheQueueRendersTheMissingBlocksOnThePullingThread) {
  StartWithoutThread(6);
  // Puts back the refill hook that StartWithoutThread took away; this time the pull is meant to
  // run past the queue.
  ASSERT_EQ(audio_engine::SetSourceVoiceRefill(Stream().voice, &FillAudioBlockForPull, object_), 0);
  UseRampCallback(1);
  const uint32_t ring = Stream().ring_index;
  // Three fills bring ring_index back to where it began, so the later equality holds only if the
  // fourth block did not move it.
  for (uint32_t i = 0; i < kStreamRingBuffers; ++i) FillNextAudioBuffer(object_);
  std::vector<float> mix;
  std::thread device([&] { mix = output_->Pull(4 * kStreamFrames); });
  // The join comes before any check, since mix and gCallbackCalls are plain variables written on
  // the device thread.
  device.join();
  EXPECT_EQ(gCallbackCalls, 4u);
  EXPECT_EQ(Queued(), 0u);
  EXPECT_EQ(Stream().ring_index, ring) << "the pulled block is not a ring buffer";
  const std::array<uint32_t, 6> order = {0, 1, 4, 5, 2, 3};
  for (uint32_t f = 0; f < 4 * kStreamFrames; ++f) {
    for (uint32_t k = 0; k < kStreamChannels; ++k) {
      // The ramp starts again with each block: frame 256 is sample 0 of the second block, and the
      // block made during the pull begins at frame 768.
      ASSERT_EQ(std::bit_cast<uint32_t>(mix[f * 6 + k]), std::bit_cast<uint32_t>(RampSample(order[k], f % 256)))
          << "frame " << f << ", slot " << k;
    }
  }
}

TEST_F(AudioStreamThreadTest, AStereoMasteringVoiceGetsTheDownmixMatrixAndSixChannelsNone) {
  for (uint32_t channels : {2u, 6u}) {
    SCOPED_TRACE(channels);
    StartWithoutThread(channels);
    const uint32_t voice = audio_engine::VoiceIndexOf(Stream().voice);
    std::array<float, 64> matrix{};
    ASSERT_EQ(audio_engine::LiveEngine()->GetOutputMatrix(voice, matrix.data()), 0);
    for (uint32_t d = 0; d < channels; ++d) {
      for (uint32_t s = 0; s < 6; ++s) {
        // The matrix has one row of six sources per destination, so source 4 into destination 1 is
        // at 1 * 6 + 4 = 10. Six channels get the identity.
        const float expected = channels == 2 ? float{(*kStreamDownmixMatrix)[d * 6 + s]} : (d == s ? 1.0f : 0.0f);
        EXPECT_EQ(matrix[d * 6 + s], expected) << "destination " << d << ", source " << s;
      }
    }
    // Its mix is the matrix applied.
    UseRampCallback(1);
    FillNextAudioBuffer(object_);
    const std::vector<float> mix = output_->Pull(1);
    const std::array<uint32_t, 6> order = {0, 1, 4, 5, 2, 3};
    for (uint32_t d = 0; d < channels; ++d) {
      float expected = 0.0f;
      // The matrix's sources are the reordered channels, not the callback's planes, so the order
      // is applied before the weights.
      for (uint32_t s = 0; s < 6; ++s) expected += matrix[d * 6 + s] * RampSample(order[s], 0);
      EXPECT_FLOAT_EQ(mix[d], expected);
    }
    ReleaseAudioStreamThread(object_);
    // Each round needs a new stream and engine, so both are released here; the zero keeps TearDown
    // from releasing this stream again.
    object_ = 0;
    ReleaseAudioEngine();
  }
}

TEST_F(AudioStreamThreadTest, AStopBeforeTheStartAndAReleaseOfAnEmptyObjectTouchNothing) {
  const uint32_t block = core::OperatorNew(sizeof(AudioStreamThread));
  ConstructAudioStreamThread(block);
  AudioStreamThread& stream = *GuestRecord<AudioStreamThread>(block);
  EXPECT_EQ(stream.class_table, GuestPtrTo(&*kAudioStreamThreadClass).address());
  // The thread routine is called directly on the test's thread, so it has to see the stop before
  // its first wait or fill to return at all.
  stream.stop = 1;
  // No voice: a thread that touched it would call through a null object.
  EXPECT_EQ(RunAudioStreamThread(block), 0u);
  ReleaseAudioStreamThread(block);
  // This test never acquires an engine, and the start then answers 0 instead of an object.
  EXPECT_EQ(StartAudioStreamThread(), 0u) << "no audio engine";
}

}  // namespace
}  // namespace korvend::audio
