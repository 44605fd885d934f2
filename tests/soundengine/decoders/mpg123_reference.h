#pragma once
// The reference decoding of an encoded Layer II file: libmpg123 on an
// in-memory feed, mono 32-bit float output at the stream's rate.

#include <mpg123.h>

#include <cstdint>
#include <span>
#include <vector>

namespace korvend::soundengine::test {

inline std::vector<float> DecodeWithMpg123(std::span<const uint8_t> file, long rate = 44100) {
  std::vector<float> samples;
  int error = MPG123_OK;
  mpg123_handle* handle = mpg123_new(nullptr, &error);
  if (handle == nullptr) return samples;
  mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_QUIET, 0.0);
  mpg123_format_none(handle);
  mpg123_format(handle, rate, MPG123_MONO, MPG123_ENC_FLOAT_32);
  mpg123_open_feed(handle);
  std::vector<unsigned char> out(1152 * 4 * 4);
  size_t done = 0;
  int result = mpg123_decode(handle, file.data(), file.size(), out.data(), out.size(), &done);
  for (;;) {
    const float* from = reinterpret_cast<const float*>(out.data());
    samples.insert(samples.end(), from, from + done / 4);
    if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
    result = mpg123_decode(handle, nullptr, 0, out.data(), out.size(), &done);
  }
  mpg123_delete(handle);
  return samples;
}

}  // namespace korvend::soundengine::test
