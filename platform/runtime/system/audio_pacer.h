#pragma once
// A thread that pulls a render source at real time and discards the frames:
// the output of a silent device, so whatever feeds the source runs at the
// pace a device would take it.

#include "platform/runtime/system/audio_system.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace vela::audio {

class AudioPacer {
 public:
  explicit AudioPacer(uint32_t channels) : channels_(channels) {}
  ~AudioPacer() { SetSource(nullptr); }
  AudioPacer(const AudioPacer&) = delete;
  AudioPacer& operator=(const AudioPacer&) = delete;

  // The first source starts the thread, null stops and joins it; a source
  // swapped while it runs is taken over under the pull lock.
  void SetSource(RenderSource* source);
  // Frames pulled since the thread last started.
  uint64_t frames_pulled() const;

 private:
  void Run();

  uint32_t channels_;
  mutable std::mutex lock_;
  std::condition_variable wake_;
  RenderSource* source_ = nullptr;
  bool stop_ = false;
  uint64_t pulled_ = 0;
  std::chrono::steady_clock::time_point start_{};  // of real time: when the first source came
  std::thread thread_;
};

}  // namespace vela::audio
