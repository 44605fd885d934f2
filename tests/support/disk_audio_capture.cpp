/*
 * Creates a named pipe, points SDL's disk driver at it through the environment, and drains it on a
 * reader thread into counts, timings and the kept windows. The reader and the test's thread share
 * that state under one lock, and each batch of frames or the end of the stream wakes the waiting
 * calls. A test registers its windows, lets the output play, waits for a frame count or the end,
 * then copies a channel out. The free functions at the end turn such samples into loudness, pitch
 * and the level of one frequency.
 */
#include "tests/support/disk_audio_capture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace korvend::test {
namespace {

constexpr double kLoudThresholdDbfs = -60.0;

std::filesystem::path MakePipe() {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvend_audio_XXXXXX").string();
  // mkdtemp writes the real name over the X's in place, so from here on pattern holds the
  // directory that was made.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp: " + std::string(strerror(errno)));
  std::filesystem::path pipe = std::filesystem::path(pattern) / "capture.raw";
  if (mkfifo(pipe.c_str(), 0600) != 0) throw std::runtime_error("mkfifo: " + std::string(strerror(errno)));
  return pipe;
}

double Dbfs(double level) { return level > 0.0 ? 20.0 * std::log10(level) : -std::numeric_limits<double>::infinity(); }

}  // namespace

// The pipe exists before the thread starts, because the reader's first act is to open it.
DiskAudioCapture::DiskAudioCapture(uint32_t channels) : channels_(channels), pipe_(MakePipe()) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", pipe_.c_str(), 1);
  reader_ = std::thread([this] { Read(); });
}

DiskAudioCapture::~DiskAudioCapture() {
  // A writer that never came leaves the reader in open(): come as one.
  const int unblock = open(pipe_.c_str(), O_WRONLY | O_NONBLOCK);
  // Closing at once gives the reader an end of file, so the join below can return.
  if (unblock >= 0) close(unblock);
  reader_.join();
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_AUDIODRIVER");
  std::error_code ignored;
  std::filesystem::remove_all(pipe_.parent_path(), ignored);
}

void DiskAudioCapture::KeepWindow(uint64_t first, uint64_t count) {
  std::lock_guard<std::mutex> hold(lock_);
  windows_.push_back({first, count});
  // Until the first window is asked for there are no channel lists, and Kept returns an empty
  // vector.
  kept_.resize(channels_);
}

bool DiskAudioCapture::WaitForFrames(uint64_t frames, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> hold(lock_);
  // The end of the stream also ends the wait, so a stream that stops short returns false without
  // using up the timeout.
  return changed_.wait_for(hold, timeout, [&] { return frames_ >= frames || ended_; }) && frames_ >= frames;
}

bool DiskAudioCapture::WaitForEnd(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> hold(lock_);
  return changed_.wait_for(hold, timeout, [&] { return ended_; });
}

uint64_t DiskAudioCapture::frames_read() const {
  std::lock_guard<std::mutex> hold(lock_);
  return frames_;
}

std::vector<float> DiskAudioCapture::Kept(uint32_t channel) const {
  std::lock_guard<std::mutex> hold(lock_);
  return channel < kept_.size() ? kept_[channel] : std::vector<float>{};
}

double DiskAudioCapture::seconds_read() const {
  std::lock_guard<std::mutex> hold(lock_);
  return std::chrono::duration<double>(last_read_ - first_read_).count();
}

double DiskAudioCapture::longest_gap_seconds() const {
  std::lock_guard<std::mutex> hold(lock_);
  return std::chrono::duration<double>(longest_gap_).count();
}

// Keeps the overlap of this batch with each window. A batch of 50 frames from 100 against a window
// of 100 from 120 keeps 120 to 149, and later batches append the rest.
void DiskAudioCapture::Store(const float* frames, uint64_t count, uint64_t first) {
  for (const Window& window : windows_) {
    const uint64_t from = std::max(first, window.first);
    const uint64_t to = std::min(first + count, window.first + window.count);
    for (uint64_t f = from; f < to; ++f) {
      for (uint32_t c = 0; c < channels_; ++c) kept_[c].push_back(frames[(f - first) * channels_ + c]);
    }
  }
}

constexpr int kPipeBytes = 4096;

void DiskAudioCapture::Read() {
  const int fd = open(pipe_.c_str(), O_RDONLY);
  // The pipe holds a page, not the default 64 KiB: the frames counted read
  // then trail what the driver has written by at most that page, so a test
  // that notes the count when it changes the sound finds the change where
  // the device met it, however late this thread runs on a busy machine. The
  // driver waits on the pipe as on a device. Where the size cannot be set
  // the count may trail further.
  if (fd >= 0) fcntl(fd, F_SETPIPE_SZ, kPipeBytes);
  const size_t frame_bytes = channels_ * sizeof(float);
  std::vector<uint8_t> bytes(64 * 1024);
  size_t held = 0;  // bytes of a frame split across reads
  while (fd >= 0) {
    const ssize_t got = read(fd, bytes.data() + held, bytes.size() - held);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    const auto now = std::chrono::steady_clock::now();
    const size_t total = held + static_cast<size_t>(got);
    const uint64_t count = total / frame_bytes;
    std::vector<float> frames(count * channels_);
    std::memcpy(frames.data(), bytes.data(), count * frame_bytes);
    // A read may stop inside a frame. With 6 channels a frame is 24 bytes, so 4096 bytes give 170
    // frames and 16 bytes, which move to the front for the next read to complete.
    held = total - count * frame_bytes;
    std::memmove(bytes.data(), bytes.data() + count * frame_bytes, held);
    std::lock_guard<std::mutex> hold(lock_);
    if (frames_ == 0) first_read_ = now;
    else longest_gap_ = std::max(longest_gap_, now - last_read_);
    last_read_ = now;
    // frames_ is still the index of this batch's first frame here. Storing and counting under one
    // lock means that whoever sees the new count also finds the samples.
    Store(frames.data(), count, frames_);
    frames_ += count;
    changed_.notify_all();
  }
  if (fd >= 0) close(fd);
  std::lock_guard<std::mutex> hold(lock_);
  // Also reached when the open failed, so that waiting calls return.
  ended_ = true;
  changed_.notify_all();
}

ChannelMeasure MeasureChannel(const std::vector<float>& samples, uint32_t rate) {
  ChannelMeasure measure{-std::numeric_limits<double>::infinity(), 0, 0, 0.0};
  const double threshold = std::pow(10.0, kLoudThresholdDbfs / 20.0);
  auto loud = [&](float s) { return std::fabs(s) > threshold; };
  const auto first = std::find_if(samples.begin(), samples.end(), loud);
  if (first == samples.end()) return measure;
  // base() of the reverse iterator is one past the last loud sample, so the span holds at least
  // one frame and the divisions below are never by zero.
  const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
  measure.first_loud = static_cast<uint64_t>(first - samples.begin());
  measure.loud_frames = static_cast<uint64_t>(last - first);
  double sum = 0.0;
  uint64_t crossings = 0;
  for (auto at = first; at != last; ++at) {
    sum += static_cast<double>(*at) * *at;
    if (at != first && (*(at - 1) < 0.0f) != (*at < 0.0f)) ++crossings;
  }
  measure.rms_dbfs = Dbfs(std::sqrt(sum / static_cast<double>(measure.loud_frames)));
  // A cycle crosses zero twice: 880 crossings in 48000 frames at 48000 a second give 440 Hz.
  measure.pitch_hz = crossings / 2.0 * rate / static_cast<double>(measure.loud_frames);
  return measure;
}

double GoertzelLevel(const std::vector<float>& samples, uint32_t rate, double hz) {
  if (samples.empty()) return 0.0;
  const double w = 2.0 * M_PI * hz / rate;
  const double coefficient = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  for (float sample : samples) {
    const double s0 = sample + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
  // A full-scale sine over n samples gives a power of (n / 2)^2.
  const double n = static_cast<double>(samples.size());
  // The root makes this a ratio of amplitudes: a half-scale sine over whole cycles gives 0.5.
  return std::sqrt(power) / (n / 2.0);
}

}  // namespace korvend::test
