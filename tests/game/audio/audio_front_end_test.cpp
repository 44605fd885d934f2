// The audio front end's start-up and shutdown: the order of their calls,
// what exists after each, what is skipped when the engine cannot be made,
// and the shared engine's uses.

#include "game/audio/audio_engine_calls.h"
#include "game/audio/audio_front_end.h"
#include "game/audio/audio_front_end_calls.h"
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

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvend::audio {
namespace {

// Recording stand-ins: each call is named, then made for real, so start-up
// and shutdown still bring everything up and down.
std::vector<std::string> gRecorded;

// Declared without a body, so that an Entry which is not a function pointer member of
// AudioFrontEndCalls fails to compile.
template <auto Entry>
struct Recorder;
// Splits the member pointer's type into its result and arguments, so that Call has exactly the
// signature of the table entry it replaces. Each Entry makes a separate type with its own static
// name, which lets a plain function pointer know which call it stands for.
template <typename R, typename... A, R (*AudioFrontEndCalls::*Entry)(A...)>
struct Recorder<Entry> {
  // Null until Record sets it. Call builds a string from it, so it must be set before Call can be
  // reached.
  static inline const char* name = nullptr;
  static R Call(A... args) {
    // Noted before the real call is made, so the list shows the order in which calls begin.
    gRecorded.emplace_back(name);
    // Goes through the console table, not FrontEndCalls(): the entry there is this very function
    // and would call itself without end.
    return (ConsoleFrontEndCalls().*Entry)(args...);
  }
};

// Names the recorder first and installs it second. The replacement stays in the shared table until
// TearDown restores it.
template <auto Entry>
void Record(const char* name) {
  Recorder<Entry>::name = name;
  FrontEndCalls().*Entry = &Recorder<Entry>::Call;
}

// Replaces 25 entries, 15 used at start-up and 10 at shutdown. The names must match the strings in
// the expected lists, and an entry left out here would still run but go unrecorded.
void RecordFrontEndCalls() {
  using C = AudioFrontEndCalls;
  Record<&C::acquire_audio_engine>("AcquireAudioEngine");
  Record<&C::create_stream_thread>("CreateAudioStreamThread");
  Record<&C::start_engine_core>("StartEngineCore");
  Record<&C::get_engine_work_size>("GetEngineWorkSize");
  Record<&C::alloc_from_heap>("AllocFromHeap");
  Record<&C::initialize_engine>("InitializeEngine");
  Record<&C::acquire_engine_services>("AcquireEngineServices");
  Record<&C::create_sound_engine>("CreateSoundEngine");
  Record<&C::init_stream_library>("InitStreamLibrary");
  Record<&C::attach_stream_audio_engine>("AttachStreamAudioEngine");
  Record<&C::start_stream_service>("StartStreamService");
  Record<&C::set_stream_alloc_hook>("SetStreamAllocHook");
  Record<&C::set_stream_free_hook>("SetStreamFreeHook");
  Record<&C::set_stream_callback>("SetAudioStreamCallback");
  Record<&C::enable_stream_callback>("EnableAudioStreamCallback");
  Record<&C::stop_stream_service>("StopStreamService");
  Record<&C::detach_stream_audio_engine>("DetachStreamAudioEngine");
  Record<&C::shutdown_stream_library>("ShutdownStreamLibrary");
  Record<&C::release_stream_thread>("ReleaseAudioStreamThread");
  Record<&C::release_audio_engine_if_held>("ReleaseAudioEngineIfHeld");
  Record<&C::release_sound_engine>("ReleaseSoundEngine");
  Record<&C::release_engine_services>("ReleaseEngineServices");
  Record<&C::finalize_engine>("FinalizeEngine");
  Record<&C::free_to_heap>("FreeToHeap");
  Record<&C::stop_engine_core>("StopEngineCore");
}

// Negative and far from any frame count, so a callback that handed the status back as its answer
// would be noticed.
constexpr int32_t kRenderFailure = -7;
uint32_t gRenders = 0;

// Takes the place of the sound engine's render method. It writes no samples and reports its
// failure only through the status word.
void FailingRender(uint32_t /*self*/, int32_t /*channels*/, int32_t /*frames*/, uint32_t /*planes*/,
                   GuestPtr<be_i32> status) {
  ++gRenders;
  *status = kRenderFailure;
}

// Makes FailingRender known to the loaded title, so that it has a guest address to put into a
// method table.
constexpr GuestFunctionDef kTestFunctions[] = {GUEST_FUNCTION(FailingRender)};

class AudioFrontEndTest : public AudioFixture {
 protected:
  static void SetUpTestSuite() {
    test::LoadTitleWith(kTestFunctions);
  }
  void SetUp() override {
    AudioFixture::SetUp();
    // The two channels chosen here are what the mastering voice is later expected to report.
    UseOutput(2);
  }
  // The call table and the refusal both outlive the fixture, so without this they would carry over
  // into the next test.
  void TearDown() override {
    FrontEndCalls() = ConsoleFrontEndCalls();
    audio_engine::SetEngineCreationRefused(false);
  }
};

TEST_F(AudioFrontEndTest, StartUpAndShutdownMakeTheirCallsInOrder) {
  const std::vector<std::string> start_up = {
      "AcquireAudioEngine",  "CreateAudioStreamThread", "StartEngineCore",         "GetEngineWorkSize",
      "AllocFromHeap",       "InitializeEngine",        "AcquireEngineServices",   "CreateSoundEngine",
      "InitStreamLibrary",   "AttachStreamAudioEngine", "StartStreamService",      "SetStreamAllocHook",
      "SetStreamFreeHook",   "SetAudioStreamCallback",  "EnableAudioStreamCallback"};
  const std::vector<std::string> shutdown = {
      "StopStreamService", "DetachStreamAudioEngine", "ShutdownStreamLibrary", "ReleaseAudioStreamThread",
      "ReleaseAudioEngineIfHeld", "ReleaseSoundEngine", "ReleaseEngineServices", "FinalizeEngine",
      "FreeToHeap", "StopEngineCore"};
  // Works on its own copy and keeps the order of what is left. A refused engine thus expects 13 of
  // the 15 start-up calls and 9 of the 10 shutdown calls.
  auto without = [](std::vector<std::string> calls, std::vector<std::string> skipped) {
    std::erase_if(calls, [&](const std::string& c) { return std::ranges::find(skipped, c) != skipped.end(); });
    return calls;
  };
  struct Case {
    bool engine_refused;
    std::vector<std::string> start_up, shutdown;
  };
  const Case cases[] = {
      {false, start_up, shutdown},
      // No engine, so no stream thread: nothing is called through it.
      {true, without(start_up, {"SetAudioStreamCallback", "EnableAudioStreamCallback"}),
       without(shutdown, {"ReleaseAudioStreamThread"})},
  };
  // Installed once for both cases, since nothing in the loop restores the table.
  RecordFrontEndCalls();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.engine_refused ? "engine refused" : "engine made");
    // Has to come before AudioFrontEndInit, whose first call is the one that acquires the engine.
    audio_engine::SetEngineCreationRefused(c.engine_refused);
    gRecorded.clear();
    AudioFrontEndInit();
    EXPECT_THAT(gRecorded, ::testing::ElementsAreArray(c.start_up));
    // Emptied between the two halves, so that shutdown is compared without the start-up calls in
    // front of it.
    gRecorded.clear();
    AudioFrontEndShutdown();
    EXPECT_THAT(gRecorded, ::testing::ElementsAreArray(c.shutdown));
  }
}

// Shutdown undoes the stream library's and the sound engine's steps in
// reverse, stops the library before the engine it was handed goes, and
// joins the stream thread before the sound engine it renders through goes.
TEST_F(AudioFrontEndTest, ShutdownUndoesStartUpInReverse) {
  RecordFrontEndCalls();
  AudioFrontEndInit();
  // Copied, because the same list is emptied and filled again by shutdown.
  const std::vector<std::string> made = gRecorded;
  gRecorded.clear();
  AudioFrontEndShutdown();
  const std::vector<std::string> undone = gRecorded;
  // Gives the position of a call in the list. A missing name fails the expectation and yields the
  // list's size, so the comparisons after it still have a number to work with.
  auto at = [](const std::vector<std::string>& calls, const char* name) {
    const auto found = std::ranges::find(calls, name);
    EXPECT_NE(found, calls.end()) << name << " was not called";
    return found - calls.begin();
  };
  using Pair = std::pair<const char*, const char*>;
  // Each pair is a step and its undoing, listed in start-up order. The groups are checked
  // separately because shutdown is no full reversal: the audio engine and the stream thread come
  // first at start-up, at 0 and 1, yet go at 4 and 3, before the sound engine at 5.
  const std::vector<std::vector<Pair>> groups = {
      {{"InitStreamLibrary", "ShutdownStreamLibrary"},
       {"AttachStreamAudioEngine", "DetachStreamAudioEngine"},
       {"StartStreamService", "StopStreamService"}},
      {{"StartEngineCore", "StopEngineCore"},
       {"AllocFromHeap", "FreeToHeap"},
       {"InitializeEngine", "FinalizeEngine"},
       {"AcquireEngineServices", "ReleaseEngineServices"},
       {"CreateSoundEngine", "ReleaseSoundEngine"}},
  };
  for (const auto& group : groups) {
    // Comparing neighbours is enough, since the order carries over from pair to pair. In the first
    // group start-up has positions 8, 9 and 10, and the matching shutdown calls have 2, 1 and 0.
    for (size_t i = 0; i + 1 < group.size(); ++i) {
      // Checks the table itself: if the steps were not made in the listed order, the reversed
      // check below would mean nothing.
      ASSERT_LT(at(made, group[i].first), at(made, group[i + 1].first));
      EXPECT_GT(at(undone, group[i].second), at(undone, group[i + 1].second))
          << group[i].second << " should come after " << group[i + 1].second;
    }
  }
  EXPECT_LT(at(undone, "DetachStreamAudioEngine"), at(undone, "ReleaseAudioEngineIfHeld"));
  EXPECT_LT(at(undone, "ReleaseAudioStreamThread"), at(undone, "ReleaseSoundEngine"));
}

TEST_F(AudioFrontEndTest, StartUpBringsEverythingUpAndShutdownTakesItDown) {
  AudioFrontEndInit();
  // These references are to the global records, not copies, so the same names show the new values
  // after shutdown.
  const SoundEngineGlobals& globals = *gSoundEngineGlobals;
  const AudioEngineState& engine = *gAudioEngineState;
  const streamplayer::StreamEntryState& stream = *streamplayer::gStreamEntryState;
  EXPECT_EQ(engine.uses, 1u);
  EXPECT_NE(engine.engine, 0u);
  EXPECT_NE(engine.mastering_voice, 0u);
  EXPECT_EQ(engine.mastering_channels, 2u);
  EXPECT_EQ(engine.mastering_rate, 48000u);
  ASSERT_NE(globals.stream_thread, 0u);
  // Refers to the thread object that shutdown releases, so it must not be read after
  // AudioFrontEndShutdown.
  const AudioStreamThread& thread = *GuestRecord<AudioStreamThread>(globals.stream_thread);
  EXPECT_EQ(thread.callback, GuestAddressOf<&SoundEngineRenderCallback>());
  // The thread is created before the sound engine exists. It gets its callback and this context
  // later, once start-up has made the engine.
  EXPECT_EQ(thread.context, globals.sound_engine);
  EXPECT_EQ(thread.active, 1u);
  EXPECT_NE(globals.sound_engine, 0u);
  EXPECT_NE(globals.work_memory, 0u);
  EXPECT_EQ(globals.allocator_pointer, GuestPtrTo(&globals.allocator).address());
  EXPECT_EQ(globals.allocator.table, 0x82514DE0u);
  // The front end's own start and one for each of the services' three kinds.
  EXPECT_EQ(soundengine::EngineCoreUses(), 4u);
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

  // Saved for the comparison after shutdown. The block has been freed by then, so the value may be
  // compared but not followed.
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
  // Must be set before start-up. Only the audio engine is refused; the sound engine is still made,
  // as checked below.
  audio_engine::SetEngineCreationRefused(true);
  test::LogRecorder log;
  AudioFrontEndInit();
  // A failed acquire leaves no use behind, so shutdown has none to give back.
  EXPECT_EQ(gAudioEngineState->uses, 0u);
  EXPECT_EQ(gSoundEngineGlobals->stream_thread, 0u);
  EXPECT_NE(gSoundEngineGlobals->sound_engine, 0u);
  EXPECT_TRUE(log.Contains("Audio front end: missing the audio stream thread; the game runs without sound"));
  // Shutdown must also cope with this partial start-up, where there is no stream thread to
  // release.
  AudioFrontEndShutdown();
  EXPECT_EQ(gSoundEngineGlobals->sound_engine, 0u);
  EXPECT_EQ(streamplayer::AreStreamWorkersStarted(), 0u);
}

TEST_F(AudioFrontEndTest, TheEngineIsSharedByItsUses) {
  ASSERT_EQ(AcquireAudioEngine(), 1u);
  const uint32_t engine = GetAudioEngine();
  // The answer is again 1 although there are now two uses: it reports success, not the count.
  ASSERT_EQ(AcquireAudioEngine(), 1u);
  EXPECT_EQ(gAudioEngineState->uses, 2u);
  EXPECT_EQ(GetAudioEngine(), engine);
  // Takes the uses from 2 to 1, so the engine and its mastering voice must stay. The next release
  // reaches 0 and takes both away.
  ReleaseAudioEngine();
  EXPECT_EQ(GetAudioEngine(), engine);
  EXPECT_NE(GetMasteringVoice(), 0u);
  ReleaseAudioEngineIfHeld();
  EXPECT_EQ(GetAudioEngine(), 0u);
  EXPECT_EQ(GetMasteringVoice(), 0u);
  // With no use held this must do nothing; lowering the count regardless would take it below zero.
  ReleaseAudioEngineIfHeld();
  EXPECT_EQ(gAudioEngineState->uses, 0u) << "no use to give back";
}

TEST_F(AudioFrontEndTest, TheRenderCallbackAnswersItsFramesWhateverTheEngineReports) {
  // Room for a fake engine object: 8 bytes of header and a method table of 7 words of 4 bytes, 36
  // bytes in all.
  GuestStackScratch object(8 + 4 * 7);
  auto* words = object.as<be_u32>();
  // The object's first word points at its method table, which starts right after the header at
  // byte 8.
  words[0] = object.address() + 8;
  // The table begins at word 2, so a slot's index is shifted by 2. The other slots are not filled
  // in, so the callback may call no method but this one.
  words[2 + soundengine::kSoundEngineSlotRender] = GuestAddressOf<&FailingRender>();
  gRenders = 0;
  // The render reports -7, yet the answer must be the 256 frames asked for. The count below shows
  // that the render was really called, and only once.
  EXPECT_EQ(SoundEngineRenderCallback(object.address(), 6, 0, 256), 256u);
  EXPECT_EQ(gRenders, 1u);
}

}  // namespace
}  // namespace korvend::audio
