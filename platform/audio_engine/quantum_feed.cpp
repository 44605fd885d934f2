#include "platform/audio_engine/quantum_feed.h"

#include <algorithm>
#include <cstring>

namespace korvend::audio_engine {
namespace {

constexpr uint32_t kMaxChannels = 8;
// Room for the largest pull an output makes (SDL periods of up to 8,192
// frames), the quantum kept ahead of it and the quantum made on top.
constexpr uint32_t kRingFrames = 8192 + 2 * kQuantumFrames;
// The shortest time between two quanta: three quarters of one quantum's
// 5.33 ms, so the feed outpaces an output that runs a little fast while a
// source topping up its queue every 4 ms loses at most one quantum a poll.
constexpr auto kQuantumSpacing = std::chrono::microseconds(kQuantumFrames * 1000000 / 48000 * 3 / 4);
constexpr auto kIdleWait = std::chrono::milliseconds(5);

}  // namespace

QuantumFeed::QuantumFeed(vela::audio::RenderSource* source, uint32_t channels)
    : source_(source), channels_(std::clamp<uint32_t>(channels, 1, kMaxChannels)), ring_(kRingFrames * channels_) {
  thread_ = std::thread([this] { Run(); });
}

QuantumFeed::~QuantumFeed() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

uint32_t QuantumFeed::frames_ready() const {
  std::lock_guard<std::mutex> hold(lock_);
  return ready_;
}

void QuantumFeed::Render(float* out, uint32_t frames, uint32_t channels) {
  std::memset(out, 0, static_cast<size_t>(frames) * channels * sizeof(float));
  const uint32_t copied = std::min(channels, channels_);
  {
    std::lock_guard<std::mutex> hold(lock_);
    const uint32_t served = std::min(frames, ready_);
    for (uint32_t f = 0; f < served; ++f) {
      const float* frame = &ring_[static_cast<size_t>((read_ + f) % kRingFrames) * channels_];
      std::copy_n(frame, copied, out + static_cast<size_t>(f) * channels);
    }
    read_ = (read_ + served) % kRingFrames;
    ready_ -= served;
    wanted_ = std::min(frames, kRingFrames - 2 * kQuantumFrames);
  }
  wake_.notify_all();
}

void QuantumFeed::Append(const float* frames) {
  for (uint32_t f = 0; f < kQuantumFrames; ++f) {
    const uint32_t at = (read_ + ready_ + f) % kRingFrames;
    std::copy_n(frames + static_cast<size_t>(f) * channels_, channels_, &ring_[static_cast<size_t>(at) * channels_]);
  }
  ready_ += kQuantumFrames;
}

void QuantumFeed::Run() {
  std::vector<float> quantum(kQuantumFrames * channels_);
  auto next = std::chrono::steady_clock::now();
  std::unique_lock<std::mutex> hold(lock_);
  while (!stop_) {
    if (ready_ >= wanted_ + kQuantumFrames) {
      wake_.wait_for(hold, kIdleWait, [this] { return stop_ || ready_ < wanted_ + kQuantumFrames; });
      continue;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now < next) {
      wake_.wait_until(hold, next, [this] { return stop_; });
      continue;
    }
    next = now + kQuantumSpacing;
    hold.unlock();
    source_->Render(quantum.data(), kQuantumFrames, channels_);
    hold.lock();
    Append(quantum.data());
  }
}

}  // namespace korvend::audio_engine
