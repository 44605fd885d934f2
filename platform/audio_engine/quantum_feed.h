#pragma once
// The engine's processing thread: it mixes the engine in quanta of 256
// frames (5.33 ms of sound) ahead of the output and hands the output what it
// pulls from the frames made. The console's engine consumes its source
// voices one quantum at a time, so a client that keeps a few quanta queued
// is never drained faster than that; an output pulling whole device periods
// straight from the engine would drain such a queue at once and mix the rest
// of the period as silence.
//
// The thread keeps as many frames made as the output's last pull asked for,
// at most two quanta per quantum of real time: the pace follows the output,
// and a source's queue gets the time a quantum lasts to be topped up.

#include "platform/runtime/system/audio_system.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace korvend::audio_engine {

inline constexpr uint32_t kQuantumFrames = 256;

class QuantumFeed final : public vela::audio::RenderSource {
 public:
  // Mixes `source` for an output of `channels` channels (1 to 8).
  QuantumFeed(vela::audio::RenderSource* source, uint32_t channels);
  ~QuantumFeed() override;
  QuantumFeed(const QuantumFeed&) = delete;
  QuantumFeed& operator=(const QuantumFeed&) = delete;

  // The output's pull: the oldest frames made, silence for any not made yet.
  void Render(float* out, uint32_t frames, uint32_t channels) override;
  // Frames made and not yet pulled.
  uint32_t frames_ready() const;

 private:
  void Run();
  void Append(const float* frames);

  vela::audio::RenderSource* source_;
  uint32_t channels_;
  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::vector<float> ring_;  // kRingFrames frames of channels_ samples
  uint32_t read_ = 0;        // frame index of the oldest frame made
  uint32_t ready_ = 0;
  uint32_t wanted_ = 0;  // the last pull's frame count
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace korvend::audio_engine
