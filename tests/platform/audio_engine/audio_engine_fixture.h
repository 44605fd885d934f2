#pragma once
// The title image loaded, a guest context on the test thread, a manual
// output of `channels` channels and a live engine with its mastering voice,
// made and released through the engine's class tables.

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/audio_engine/xaudio2.h"
#include "tests/support/manual_audio_output.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvend::audio_engine {

class AudioEngineFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }

  void MakeEngine(uint32_t output_channels, uint32_t mastering_channels) {
    output_ = std::make_unique<test::ManualAudioOutput>(output_channels);
    GuestStackScratch out(8);
    ASSERT_EQ(XAudio2Create(GuestPtr<be_u32>(out.address()), 0, 0), 0);
    engine_ = *out.as<be_u32>();
    ASSERT_EQ(CallVirtual<int32_t>(engine_, kEngineSlotCreateMasteringVoice, GuestPtr<be_u32>(out.address() + 4),
                                   mastering_channels, 48000u, 0u, 0u, 0u),
              0);
    mastering_ = out.as<be_u32>()[1];
  }

  void TearDown() override {
    if (engine_ != 0u) {
      for (uint32_t voice : sources_) CallVirtual(voice, kVoiceSlotDestroyVoice);
      CallVirtual(mastering_, kVoiceSlotDestroyVoice);
      EXPECT_EQ(CallVirtual<uint32_t>(engine_, kEngineSlotRelease), 0u);
    }
    EXPECT_EQ(LiveEngine(), nullptr);
    output_.reset();
  }

  // A source voice of the format record at `format`; 0 when refused.
  uint32_t MakeVoice(uint32_t format, float max_ratio = 2.0f) {
    GuestStackScratch out(4);
    if (CallVirtual<int32_t>(engine_, kEngineSlotCreateSourceVoice, GuestPtr<be_u32>(out.address()), format, 0u,
                             max_ratio, 0u, 0u, 0u) < 0) {
      return 0;
    }
    sources_.push_back(*out.as<be_u32>());
    return sources_.back();
  }

  GuestThreadContext thread_;
  std::unique_ptr<test::ManualAudioOutput> output_;
  uint32_t engine_ = 0;
  uint32_t mastering_ = 0;
  std::vector<uint32_t> sources_;
};

}  // namespace korvend::audio_engine
