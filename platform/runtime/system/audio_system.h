#pragma once
// The runtime's audio output: an SDL audio device, or a silent device that
// consumes frames at the same pace where no audio device exists.

#include <cstdint>
#include <memory>

namespace vela::runtime {
class FunctionDispatcher;
}

namespace vela::audio {

class AudioSystem {
 public:
  virtual ~AudioSystem() = default;
  virtual bool is_silent() const = 0;
  virtual uint32_t sample_rate() const = 0;
  virtual uint32_t channel_count() const = 0;
};

namespace sdl {

class SDLAudioSystem {
 public:
  static std::unique_ptr<AudioSystem> Create(runtime::FunctionDispatcher* dispatcher);
};

}  // namespace sdl
}  // namespace vela::audio
