#include "platform/runtime/system/audio_system.h"
#include "platform/runtime/system/input_system.h"
#include "tests/platform/runtime/system/system_test_support.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vela {
namespace {

using korvend::test::LogRecorder;

bool LoggedAudio(const LogRecorder& log, const std::string& start) {
  for (const std::string& line : log.Texts("audio", spdlog::level::info)) {
    if (line.find(start) == 0) return true;
  }
  return false;
}

// No sound card under CI: SDL's dummy driver stands in for a device.
TEST(AudioSystemTest, OpensTheSdlDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  LogRecorder log;
  runtime::FunctionDispatcher dispatcher;
  std::unique_ptr<audio::AudioSystem> audio = audio::sdl::SDLAudioSystem::Create(&dispatcher);

  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(audio->is_silent());
  EXPECT_GT(audio->sample_rate(), 0u);
  EXPECT_GT(audio->channel_count(), 0u);
  EXPECT_TRUE(LoggedAudio(log, "Audio output: SDL driver dummy"));
}

TEST(AudioSystemTest, FallsBackToSilentOutputWithoutADevice) {
  setenv("SDL_AUDIODRIVER", "korvend_no_such_driver", 1);
  LogRecorder log;
  runtime::FunctionDispatcher dispatcher;
  std::unique_ptr<audio::AudioSystem> audio = audio::sdl::SDLAudioSystem::Create(&dispatcher);

  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->is_silent());
  EXPECT_EQ(audio->sample_rate(), 48000u);
  EXPECT_EQ(audio->channel_count(), 6u);
  EXPECT_TRUE(LoggedAudio(log, "No audio device"));
}

TEST(InputSystemTest, IsActiveFollowsTheCallback) {
  std::unique_ptr<input::InputSystem> input = input::CreateDefaultInputSystem(true);
  EXPECT_TRUE(input->IsActive());
  bool active = false;
  input->SetActiveCallback([&] { return active; });
  EXPECT_FALSE(input->IsActive());
  active = true;
  EXPECT_TRUE(input->IsActive());
}

}  // namespace
}  // namespace vela
