#pragma once
// The runtime's audio output: an SDL audio device, or a silent device that
// consumes frames at the same pace where no audio device exists. Both play
// what their render source mixes, 48,000 float frames a second.

#include <atomic>
#include <cstdint>
#include <memory>

namespace vela::runtime {
class FunctionDispatcher;
}

namespace vela::audio {

inline constexpr uint32_t kOutputSampleRate = 48000;

// What an output plays. Render is called on the output's own thread.
class RenderSource {
 public:
  virtual ~RenderSource() = default;
  // Writes `frames` interleaved frames of `channels` float samples at 48 kHz.
  virtual void Render(float* out, uint32_t frames, uint32_t channels) = 0;
};

class AudioSystem {
 public:
  virtual ~AudioSystem() = default;
  virtual bool is_silent() const = 0;
  virtual uint32_t sample_rate() const = 0;
  virtual uint32_t channel_count() const = 0;
  // Null clears it. Set and cleared under the output's callback lock: once
  // the call returns, the previous source is no longer called.
  virtual void SetRenderSource(RenderSource* source) = 0;
};

namespace sdl {

class SDLAudioSystem {
 public:
  static std::unique_ptr<AudioSystem> Create(runtime::FunctionDispatcher* dispatcher);
};

}  // namespace sdl

namespace detail {
inline std::atomic<AudioSystem*> guest_audio_system{nullptr};
}  // namespace detail

// The audio system that the console's audio engine plays through: the
// runtime's, published while the runtime lives; null when there is none.
// Kept in this header so that the engine needs no link to the runtime.
inline AudioSystem* GuestAudioSystem() { return detail::guest_audio_system.load(); }

}  // namespace vela::audio
