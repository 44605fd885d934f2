// The engine's quantum feed: what an output pulls in whole device periods is
// mixed beforehand in quanta of 256 frames, in order, and no further ahead
// than the last pull and one quantum.

#include "platform/audio_engine/quantum_feed.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace korvend::audio_engine {
namespace {

constexpr uint32_t kChannels = 2;
constexpr uint32_t kPull = 1024;

// Writes the running frame number (from 1) into channel 0 and its negation
// into channel 1, and keeps the largest call.
class CountingSource final : public vela::audio::RenderSource {
 public:
  void Render(float* out, uint32_t frames, uint32_t channels) override {
    for (uint32_t f = 0; f < frames; ++f) {
      const float n = static_cast<float>(++made_);
      out[f * channels] = n;
      out[f * channels + 1] = -n;
    }
    if (frames > largest_) largest_ = frames;
    if (frames % kQuantumFrames != 0) odd_calls_ = odd_calls_ + 1;
  }
  uint64_t made() const { return made_; }
  uint32_t largest() const { return largest_; }
  uint32_t odd_calls() const { return odd_calls_; }

 private:
  std::atomic<uint64_t> made_{0};
  std::atomic<uint32_t> largest_{0};
  std::atomic<uint32_t> odd_calls_{0};
};

bool WaitUntilReady(const QuantumFeed& feed, uint32_t frames) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (feed.frames_ready() < frames) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(QuantumFeedTest, PullsTakeTheQuantaMadeInOrderAndSilenceOnlyForWhatIsNotMadeYet) {
  CountingSource source;
  QuantumFeed feed(&source, kChannels);
  std::vector<float> out(kPull * kChannels, 1.0f);
  feed.Render(out.data(), kPull, kChannels);  // the first pull finds at most a quantum made
  uint32_t served = 0;
  while (served < kPull && out[served * kChannels] != 0.0f) {
    ASSERT_EQ(out[served * kChannels], static_cast<float>(served + 1));
    ++served;
  }
  ASSERT_LE(served, kQuantumFrames);
  for (uint32_t f = served; f < kPull; ++f) {
    ASSERT_EQ(out[f * kChannels], 0.0f) << "frame " << f;
    ASSERT_EQ(out[f * kChannels + 1], 0.0f) << "frame " << f;
  }
  for (int pull = 0; pull < 3; ++pull) {
    ASSERT_TRUE(WaitUntilReady(feed, kPull));
    feed.Render(out.data(), kPull, kChannels);
    for (uint32_t f = 0; f < kPull; ++f) {
      const auto n = static_cast<float>(served + f + 1);
      ASSERT_EQ(out[f * kChannels], n) << "pull " << pull << " frame " << f;
      ASSERT_EQ(out[f * kChannels + 1], -n) << "pull " << pull << " frame " << f;
    }
    served += kPull;
  }
  EXPECT_EQ(source.largest(), kQuantumFrames) << "the source is asked one quantum at a time";
  EXPECT_EQ(source.odd_calls(), 0u);
}

TEST(QuantumFeedTest, TheFeedRunsNoFurtherAheadThanTheLastPullAndOneQuantum) {
  CountingSource source;
  QuantumFeed feed(&source, kChannels);
  std::vector<float> out(kPull * kChannels);
  feed.Render(out.data(), kPull, kChannels);
  ASSERT_TRUE(WaitUntilReady(feed, kPull + kQuantumFrames));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_LT(feed.frames_ready(), kPull + 2 * kQuantumFrames);
  // A smaller pull lowers the mark: nothing more is made until it is met.
  feed.Render(out.data(), kQuantumFrames, kChannels);
  const uint64_t made = source.made();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(source.made(), made);
}

}  // namespace
}  // namespace korvend::audio_engine
