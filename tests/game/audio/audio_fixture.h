#pragma once
// The heap set, a
// guest context on the test thread and a manual output that the audio
// engine plays into, so that a test pulls the mix itself.

#include "game/audio/audio_front_end.h"
#include "game/audio/image_constants_audio.h"
#include "game/memory/heap_set.h"
#include "soundengine/engine_entries.h"
#include "soundengine/engine_object_entries.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/manual_audio_output.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvend::audio {

class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override { core::InitHeapSet(); }
  void UseOutput(uint32_t channels) {
    output_.reset();
    output_ = std::make_unique<test::ManualAudioOutput>(channels);
  }

  // A sound engine object of the engine's least form, on the sound engine's
  // allocator, as the front end's set-up leaves it; the rest of the engine
  // globals cleared, the voices' default play length and no recorded calls.
  static void MakeSoundEngine() {
    SoundEngineGlobals& globals = *gSoundEngineGlobals;
    globals = SoundEngineGlobals{};
    globals.allocator.table = GuestPtrTo(&*kSoundAllocatorTable).address();
    GuestStackScratch status(4);
    globals.sound_engine = soundengine::CreateSoundEngine(GuestPtrTo(&globals.allocator).address(),
                                                          GuestPtr<be_i32>(status.address()), 48000.0f, 128);
    ASSERT_NE(globals.sound_engine, 0u);
    soundengine::SetEngineVoicePlayFrames(soundengine::kDefaultVoicePlayFrames);
    soundengine::ClearEngineObjectCalls();
  }

  GuestThreadContext thread_;
  std::unique_ptr<test::ManualAudioOutput> output_;
};

}  // namespace korvend::audio
