/*
 * Keeps a count of pulled frames in step with the clock: a thread wakes about every 10 ms and
 * renders the frames still owed into a scratch buffer that is overwritten each time.
 */
#include "platform/runtime/system/audio_pacer.h"

#include <algorithm>
#include <array>

namespace vela::audio {
namespace {

constexpr uint32_t kChunkFrames = 256;
constexpr uint32_t kMaxChannels = 8;
constexpr auto kPullInterval = std::chrono::milliseconds(10);

}  // namespace

void AudioPacer::SetSource(RenderSource* source) {
  std::unique_lock<std::mutex> hold(lock_);
  if (source != nullptr) {
    source_ = source;
    if (!thread_.joinable()) {
      stop_ = false;
      pulled_ = 0;
      start_ = std::chrono::steady_clock::now();
      thread_ = std::thread([this] { Run(); });
    }
    return;
  }
  source_ = nullptr;
  if (!thread_.joinable()) return;
  stop_ = true;
  wake_.notify_all();
  // Run takes the lock again to leave its wait, so joining with it held would deadlock.
  hold.unlock();
  thread_.join();
}

uint64_t AudioPacer::frames_pulled() const {
  std::lock_guard<std::mutex> hold(lock_);
  return pulled_;
}

void AudioPacer::Run() {
  std::array<float, kChunkFrames * kMaxChannels> scratch{};
  const uint32_t channels = std::min(channels_, kMaxChannels);
  std::unique_lock<std::mutex> hold(lock_);
  while (!stop_) {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    // Counted from the start, so late wakes add no drift: after 10 ms 480 frames are due, pulled
    // as 256 and 224.
    const uint64_t due =
        static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()) *
        kOutputSampleRate / 1000000u;
    while (pulled_ < due && source_ != nullptr) {
      const uint32_t frames = static_cast<uint32_t>(std::min<uint64_t>(due - pulled_, kChunkFrames));
      // Called with the lock held, so a source must not call SetSource or frames_pulled from
      // Render.
      source_->Render(scratch.data(), frames, channels);
      pulled_ += frames;
    }
    wake_.wait_for(hold, kPullInterval, [this] { return stop_; });
  }
}

}  // namespace vela::audio
