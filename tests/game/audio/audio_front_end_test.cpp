// The audio front end's start-up and shutdown: what exists after each, what
// is skipped when the engine cannot be made, and the shared engine's uses.

#include "game/audio/audio_engine_calls.h"
#include "game/audio/audio_front_end.h"
#include "game/audio/audio_stream_thread.h"
#include "generated/default/guest_atomic.h"
#include "generated/default/guest_class.h"
#include "platform/audio_engine/xaudio2.h"
#include "soundengine/engine_entries.h"
#include "streamplayer/stream_entry.h"
#include "streamplayer/stream_library_core.h"
#include "tests/game/audio/audio_fixture.h"
#include "tests/support/log_recorder.h"
#include "tests/support/title_with_functions.h"

#include <gtest/gtest.h>

namespace korvend::audio {
namespace {

constexpr int32_t kRenderFailure = -7;
uint32_t gRenders = 0;

void FailingRender(uint32_t /*self*/, int32_t /*channels*/, int32_t /*frames*/, uint32_t /*planes*/,
                   GuestPtr<be_i32> status) {
  ++gRenders;
  *status = kRenderFailure;
}

constexpr GuestFunctionDef kTestFunctions[] = {GUEST_FUNCTION(FailingRender)};

class AudioFrontEndTest : public AudioFixture {
 protected:
  static void SetUpTestSuite() {
    test::LoadTitleWith(kTestFunctions);
  }
  void SetUp() override {
    AudioFixture::SetUp();
    UseOutput(2);
  }
  void TearDown() override { audio_engine::SetEngineCreationRefused(false); }
};

TEST_F(AudioFrontEndTest, StartUpBringsEverythingUpAndShutdownTakesItDown) {
  AudioFrontEndInit();
  const SoundEngineGlobals& globals = *gSoundEngineGlobals;
  const AudioEngineState& engine = *gAudioEngineState;
  const streamplayer::StreamEntryState& stream = *streamplayer::gStreamEntryState;
  EXPECT_EQ(engine.uses, 1u);
  EXPECT_NE(engine.engine, 0u);
  EXPECT_NE(engine.mastering_voice, 0u);
  EXPECT_EQ(engine.mastering_channels, 2u);
  EXPECT_EQ(engine.mastering_rate, 48000u);
  ASSERT_NE(globals.stream_thread, 0u);
  const AudioStreamThread& thread = *GuestRecord<AudioStreamThread>(globals.stream_thread);
  EXPECT_EQ(thread.callback, GuestAddressOf<&SoundEngineRenderCallback>());
  EXPECT_EQ(thread.context, globals.sound_engine);
  EXPECT_EQ(thread.active, 1u);
  EXPECT_NE(globals.sound_engine, 0u);
  EXPECT_NE(globals.work_memory, 0u);
  EXPECT_EQ(globals.allocator_pointer, GuestPtrTo(&globals.allocator).address());
  EXPECT_EQ(globals.allocator.table, 0x82514DE0u);
  EXPECT_EQ(soundengine::EngineCoreUses(), 1u);
  EXPECT_EQ(soundengine::EngineServiceUses(), 1u);
  EXPECT_TRUE(soundengine::IsEngineInitialized());
  EXPECT_EQ(stream.initialized, 1u);
  EXPECT_EQ(stream.engine_attached, 1u);
  EXPECT_EQ(stream.service_started, 1u);
  EXPECT_EQ(streamplayer::AreStreamWorkersStarted(), 1u);
  EXPECT_EQ(streamplayer::StreamEngine(), engine.engine);
  EXPECT_EQ(streamplayer::StreamMasteringVoice(), engine.mastering_voice);
  EXPECT_EQ(streamplayer::StreamAllocHook(), GuestAddressOf<&AllocStreamMemory>());
  EXPECT_EQ(streamplayer::StreamFreeHook(), GuestAddressOf<&FreeStreamMemory>());
  EXPECT_EQ(streamplayer::StreamServiceMode(), streamplayer::kServiceModeWorkers);

  const uint32_t work_memory = globals.work_memory;
  AudioFrontEndShutdown();
  EXPECT_EQ(engine.uses, 0u);
  EXPECT_EQ(engine.engine, 0u);
  EXPECT_EQ(engine.mastering_voice, 0u);
  EXPECT_EQ(globals.stream_thread, 0u);
  EXPECT_EQ(globals.sound_engine, 0u);
  EXPECT_EQ(globals.allocator_pointer, 0u);
  EXPECT_EQ(globals.work_memory, work_memory) << "the freed block's word is kept";
  EXPECT_EQ(audio_engine::LiveEngine(), nullptr);
  EXPECT_EQ(soundengine::EngineCoreUses(), 0u);
  EXPECT_EQ(soundengine::EngineServiceUses(), 0u);
  EXPECT_FALSE(soundengine::IsEngineInitialized());
  EXPECT_EQ(stream.initialized, 0u);
  EXPECT_EQ(stream.engine_attached, 0u);
  EXPECT_EQ(stream.service_started, 0u);
  EXPECT_EQ(streamplayer::AreStreamWorkersStarted(), 0u);
  EXPECT_EQ(streamplayer::StreamLibraryUses(), 0u);
  EXPECT_EQ(streamplayer::StreamLibraryLockUses(), 0u);
}

TEST_F(AudioFrontEndTest, WithoutAnEngineTheGameRunsSilentAndSaysWhatIsMissing) {
  audio_engine::SetEngineCreationRefused(true);
  test::LogRecorder log;
  AudioFrontEndInit();
  EXPECT_EQ(gAudioEngineState->uses, 0u);
  EXPECT_EQ(gSoundEngineGlobals->stream_thread, 0u);
  EXPECT_NE(gSoundEngineGlobals->sound_engine, 0u);
  EXPECT_TRUE(log.Contains("Audio front end: missing the audio stream thread; the game runs without sound"));
  AudioFrontEndShutdown();
  EXPECT_EQ(gSoundEngineGlobals->sound_engine, 0u);
  EXPECT_EQ(streamplayer::AreStreamWorkersStarted(), 0u);
}

TEST_F(AudioFrontEndTest, TheEngineIsSharedByItsUses) {
  ASSERT_EQ(AcquireAudioEngine(), 1u);
  const uint32_t engine = GetAudioEngine();
  ASSERT_EQ(AcquireAudioEngine(), 1u);
  EXPECT_EQ(gAudioEngineState->uses, 2u);
  EXPECT_EQ(GetAudioEngine(), engine);
  ReleaseAudioEngine();
  EXPECT_EQ(GetAudioEngine(), engine);
  EXPECT_NE(GetMasteringVoice(), 0u);
  ReleaseAudioEngineIfHeld();
  EXPECT_EQ(GetAudioEngine(), 0u);
  EXPECT_EQ(GetMasteringVoice(), 0u);
  ReleaseAudioEngineIfHeld();
  EXPECT_EQ(gAudioEngineState->uses, 0u) << "no use to give back";
}

TEST_F(AudioFrontEndTest, TheRenderCallbackAnswersItsFramesWhateverTheEngineReports) {
  GuestStackScratch object(8 + 4 * 7);
  auto* words = object.as<be_u32>();
  words[0] = object.address() + 8;
  words[2 + soundengine::kSoundEngineSlotRender] = GuestAddressOf<&FailingRender>();
  gRenders = 0;
  EXPECT_EQ(SoundEngineRenderCallback(object.address(), 6, 0, 256), 256u);
  EXPECT_EQ(gRenders, 1u);
}

}  // namespace
}  // namespace korvend::audio
