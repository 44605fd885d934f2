#pragma once
// The heap set, a
// guest context on the test thread and a manual output that the audio
// engine plays into, so that a test pulls the mix itself.

#include "game/audio/audio_front_end.h"
#include "game/audio/image_constants_audio.h"
#include "game/memory/heap_set.h"
#include "soundengine/engine_entries.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/manual_audio_output.h"
#include "tests/support/sound_engine_slots.h"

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

  static void MakeSoundEngine() { test::MakeTestSoundEngine(); }

  GuestThreadContext thread_;
  std::unique_ptr<test::ManualAudioOutput> output_;
};

}  // namespace korvend::audio
