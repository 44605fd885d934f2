/*
 * Exercises the audio output and the input system through their public interfaces. Each audio test
 * picks its backend by setting SDL_AUDIODRIVER and only then creating the system, so the order of
 * those two lines matters. A counting render source shows whether the output pulls frames, at what
 * pace, and that pulling has stopped once SetRenderSource(nullptr) returns. The input test
 * switches IsActive through a callback.
 */
#include "platform/runtime/system/audio_system.h"
#include "platform/runtime/system/input_system.h"
#include "tests/platform/runtime/system/system_test_support.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace vela {
namespace {

using korvend::test::LogRecorder;

bool LoggedAudio(const LogRecorder& log, const std::string& start) {
  for (const std::string& line : log.Texts("audio", spdlog::level::info)) {
    // Only a match at position 0 counts, so text that merely contains the wanted words further on
    // is not accepted.
    if (line.find(start) == 0) return true;
  }
  return false;
}

// No sound card under CI: SDL's dummy driver stands in for a device.
TEST(AudioSystemTest, OpensTheSdlDevice) {
  // The last argument overwrites an existing value; the variable lasts for the whole process, so a
  // name set by another test would otherwise stay in force.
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
  // SDL has no driver of this name, so opening fails. Create must still return an object, one that
  // reports itself silent and has a fixed format of 48000 Hz and 6 channels.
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

// Counts the frames it is asked for and writes nothing but silence.
class CountingSource final : public audio::RenderSource {
 public:
  void Render(float* out, uint32_t frames, uint32_t channels) override {
    // The cast widens the product before it is formed. The buffer holds one float per channel and
    // frame: 256 frames of 6 channels are 1536 floats.
    std::fill_n(out, static_cast<size_t>(frames) * channels, 0.0f);
    frames_ += frames;
  }
  uint64_t frames() const { return frames_; }

 private:
  // Atomic because the output calls Render on another thread while the test reads the count.
  std::atomic<uint64_t> frames_{0};
};

TEST(AudioSystemTest, TheDevicePullsItsRenderSourceUntilItIsCleared) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  runtime::FunctionDispatcher dispatcher;
  std::unique_ptr<audio::AudioSystem> audio = audio::sdl::SDLAudioSystem::Create(&dispatcher);
  ASSERT_FALSE(audio->is_silent());
  CountingSource source;
  audio->SetRenderSource(&source);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Leaves at the first pull; the deadline only bounds the wait when no pull comes.
  while (source.frames() == 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GT(source.frames(), 0u);
  // The source is declared after the audio system and so is destroyed before it; clearing it here
  // keeps the output from calling a dead object.
  audio->SetRenderSource(nullptr);
  const uint64_t cleared = source.frames();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(source.frames(), cleared) << "no pull after the source is cleared";
}

TEST(AudioSystemTest, TheSilentOutputPullsAtRealTimeAndJoinsOnClear) {
  setenv("SDL_AUDIODRIVER", "korvend_no_such_driver", 1);
  runtime::FunctionDispatcher dispatcher;
  std::unique_ptr<audio::AudioSystem> audio = audio::sdl::SDLAudioSystem::Create(&dispatcher);
  ASSERT_TRUE(audio->is_silent());
  CountingSource source;
  const auto start = std::chrono::steady_clock::now();
  audio->SetRenderSource(&source);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // The time is measured because sleep_for may oversleep. At 48000 frames a second, 1.02 s
  // measured would expect 48960 frames, give or take 2448.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  audio->SetRenderSource(nullptr);
  const double expected = seconds * audio::kOutputSampleRate;
  EXPECT_NEAR(static_cast<double>(source.frames()), expected, 0.05 * expected);
  const uint64_t cleared = source.frames();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(source.frames(), cleared) << "the pacing thread is joined when the source is cleared";
}

TEST(InputSystemTest, IsActiveFollowsTheCallback) {
  std::unique_ptr<input::InputSystem> input = input::CreateDefaultInputSystem(true);
  EXPECT_TRUE(input->IsActive());
  bool active = false;
  // The lambda captures the flag by reference, so the second change is seen only if IsActive calls
  // it anew rather than keeping an earlier answer.
  input->SetActiveCallback([&] { return active; });
  EXPECT_FALSE(input->IsActive());
  active = true;
  EXPECT_TRUE(input->IsActive());
}

}  // namespace
}  // namespace vela
