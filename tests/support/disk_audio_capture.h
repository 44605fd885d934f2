#pragma once
// What the program plays, captured through SDL's disk audio driver: the
// driver writes the device's float frames into a named pipe that a reader
// thread drains, keeping only the windows a test asks for, and timing the
// reads so that a test can check the pace and find gaps.
//
// Make the capture before the audio output opens (SDL opens the pipe when
// it opens the device) and end it after the output has closed. Only one
// capture at a time: it sets SDL's environment for the process.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace korvend::test {

class DiskAudioCapture {
 public:
  // `channels` is what the output opens with (the disk driver takes it as
  // asked); samples are 32-bit floats.
  explicit DiskAudioCapture(uint32_t channels);
  ~DiskAudioCapture();
  DiskAudioCapture(const DiskAudioCapture&) = delete;
  DiskAudioCapture& operator=(const DiskAudioCapture&) = delete;

  // Keeps frames [first, first + count) of the stream, counted from its
  // first frame. Windows must not overlap; ask before those frames arrive.
  void KeepWindow(uint64_t first, uint64_t count);
  // Waits until `frames` frames have been read; false on time-out.
  bool WaitForFrames(uint64_t frames, std::chrono::milliseconds timeout);
  // Waits until the writer has closed the pipe (the output closed).
  bool WaitForEnd(std::chrono::milliseconds timeout);

  uint64_t frames_read() const;
  // The kept samples of channel `c`, windows in order.
  std::vector<float> Kept(uint32_t channel) const;
  // Seconds from the first read to the last, and the longest time between
  // two reads.
  double seconds_read() const;
  double longest_gap_seconds() const;

 private:
  void Read();
  void Store(const float* frames, uint64_t count, uint64_t first);

  uint32_t channels_;
  std::filesystem::path pipe_;
  mutable std::mutex lock_;
  std::condition_variable changed_;
  struct Window {
    uint64_t first;
    uint64_t count;
  };
  std::vector<Window> windows_;
  std::vector<std::vector<float>> kept_;
  uint64_t frames_ = 0;
  bool ended_ = false;
  std::chrono::steady_clock::time_point first_read_{};
  std::chrono::steady_clock::time_point last_read_{};
  std::chrono::steady_clock::duration longest_gap_{};
  std::thread reader_;
};

// Measures of one channel's samples at `rate` frames a second.
struct ChannelMeasure {
  double rms_dbfs;       // over the loud span; -inf for none
  uint64_t first_loud;   // first sample above -60 dBFS
  uint64_t loud_frames;  // first to last sample above -60 dBFS, 0 for none
  double pitch_hz;       // from zero crossings over the loud span
};
ChannelMeasure MeasureChannel(const std::vector<float>& samples, uint32_t rate);
// The power of one frequency bin (Goertzel) over the samples, relative to a
// full-scale sine at that frequency (1.0 for one).
double GoertzelLevel(const std::vector<float>& samples, uint32_t rate, double hz);

}  // namespace korvend::test
