#pragma once
// An audio output that nothing pulls by itself: published as the guest's
// audio system while it lives, so that an audio engine made meanwhile plays
// into it, and the test pulls the mix by hand.

#include "platform/runtime/system/audio_system.h"

#include <cstdint>
#include <vector>

namespace korvend::test {

class ManualAudioOutput final : public vela::audio::AudioSystem {
 public:
  explicit ManualAudioOutput(uint32_t channels) : channels_(channels) {
    previous_ = vela::audio::detail::guest_audio_system.exchange(this);
  }
  ~ManualAudioOutput() override { vela::audio::detail::guest_audio_system.store(previous_); }
  ManualAudioOutput(const ManualAudioOutput&) = delete;
  ManualAudioOutput& operator=(const ManualAudioOutput&) = delete;

  bool is_silent() const override { return false; }
  uint32_t sample_rate() const override { return vela::audio::kOutputSampleRate; }
  uint32_t channel_count() const override { return channels_; }
  void SetRenderSource(vela::audio::RenderSource* source) override { source_ = source; }

  vela::audio::RenderSource* source() const { return source_; }
  // `frames` interleaved frames of the source's mix; silence without one.
  std::vector<float> Pull(uint32_t frames) {
    std::vector<float> out(static_cast<size_t>(frames) * channels_, 0.0f);
    if (source_ != nullptr) source_->Render(out.data(), frames, channels_);
    return out;
  }

 private:
  uint32_t channels_;
  vela::audio::AudioSystem* previous_ = nullptr;
  vela::audio::RenderSource* source_ = nullptr;
};

}  // namespace korvend::test
