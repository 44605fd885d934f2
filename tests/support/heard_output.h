#pragma once
// SDL's audio output (on the disk driver a DiskAudioCapture set up) with the
// audio engine and its mastering voice created over it, for the tests that
// listen to what a stream or the music plays. Open it after the capture;
// close it before waiting for the capture's end.

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "platform/audio_engine/xaudio2.h"
#include "platform/runtime/system/audio_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace korvend::test {

inline constexpr uint32_t kHeardOutputRate = vela::audio::kOutputSampleRate;
inline constexpr uint32_t kHeardOutputChannels = 6;  // what SDL's output opens the disk driver with
inline constexpr uint32_t kHeardBufferFrames = 256;  // one buffer of the mix
inline constexpr uint32_t kHeardOutputBuffer = 1024;  // one callback of SDL's output

struct HeardOutput {
  std::unique_ptr<vela::audio::AudioSystem> output;
  uint32_t engine = 0;
  uint32_t mastering = 0;
};

inline void OpenHeardOutput(HeardOutput& heard) {
  vela::runtime::FunctionDispatcher* no_dispatcher = nullptr;
  heard.output = vela::audio::sdl::SDLAudioSystem::Create(no_dispatcher);
  ASSERT_FALSE(heard.output->is_silent());
  ASSERT_EQ(heard.output->channel_count(), kHeardOutputChannels);
  vela::audio::detail::guest_audio_system.store(heard.output.get());
  GuestStackScratch words(8);
  ASSERT_EQ(audio_engine::XAudio2Create(GuestPtr<be_u32>(words.address()), 0, 0), 0);
  heard.engine = *words.as<be_u32>();
  ASSERT_EQ(CallVirtual<int32_t>(heard.engine, audio_engine::kEngineSlotCreateMasteringVoice,
                                 GuestPtr<be_u32>(words.address() + 4), 0u, 48000u, 0u, 0u, 0u),
            0);
  heard.mastering = words.as<be_u32>()[1];
}

inline void CloseHeardOutput(HeardOutput& heard) {
  CallVirtual(heard.mastering, audio_engine::kVoiceSlotDestroyVoice);
  EXPECT_EQ(CallVirtual<uint32_t>(heard.engine, audio_engine::kEngineSlotRelease), 0u);
  vela::audio::detail::guest_audio_system.store(nullptr);
  heard.output.reset();
}

// Samples [first, end) of a kept channel, cut to what it holds.
inline std::vector<float> HeardSlice(const std::vector<float>& samples, uint64_t first, uint64_t end) {
  end = std::min<uint64_t>(end, samples.size());
  first = std::min(first, end);
  return {samples.begin() + static_cast<std::ptrdiff_t>(first), samples.begin() + static_cast<std::ptrdiff_t>(end)};
}

}  // namespace korvend::test
