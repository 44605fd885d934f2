#pragma once
// Rings and stream interfaces around a Layer II decoder: an input ring the
// test fills with stream bytes, an output ring of float samples, and the
// stream interfaces the decoder reads and writes them through. The fixture's
// encoded sine (440 Hz at half scale plus 3 kHz 12 dB lower, mono, 44.1 kHz)
// is read once.

#include "soundengine/core/dispatch.h"
#include "soundengine/decoders/layer2/tables.h"
#include "soundengine/stream/byte_ring.h"
#include "soundengine/stream/stream_interface.h"
#include "tests/soundengine/engine_fixture.h"
#include "tests/soundengine/heap_buffer.h"
#include "tools/layer2_stream_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace korvend::soundengine::test {

inline const std::vector<uint8_t>& SineFixture() {
  static const std::vector<uint8_t> bytes = tools::ReadFileBytes(KORVEND_LAYER2_FIXTURE);
  return bytes;
}

class Layer2Test : public EngineTest {
 protected:
  static constexpr uint32_t kInputBytes = 65536;
  static constexpr uint32_t kOutputBytes = 65536;

  Layer2Test() : heap_buffer_(kHeapBytes), heap_(heap_buffer_.heap()), views_(64), span_(sizeof(EngineSpan)) {}
  void SetUp() override {
    EngineTest::SetUp();
    AcquireLayer2Tables();
    input_ = CreateByteRing(heap_, kInputBytes, kInputBytes / 4, 4);
    output_ = CreateByteRing(heap_, kOutputBytes, kOutputBytes / 4, 4);
    input_view_ = BuildStreamInterface(views_.address(), 20);
    output_view_ = BuildStreamInterface(views_.address() + 32, 20);
    SetStreamInterfaceTarget(input_view_, input_);
    SetStreamInterfaceTarget(output_view_, output_);
    *GuestRecord<be_u32>(views_.address() + 56) = output_view_;
  }
  void TearDown() override { ReleaseLayer2Tables(); }
  // Appends bytes to a ring's readable side.
  void Put(uint32_t ring, const std::vector<uint8_t>& bytes) {
    AcquireRingSpan(ring, kRingSideFree, static_cast<uint32_t>(bytes.size()), span_.address());
    EngineSpan span = *GuestRecord<EngineSpan>(span_.address());
    ASSERT_EQ(span.length, bytes.size());
    std::memcpy(GuestRecord<uint8_t>(span.position), bytes.data(), bytes.size());
    CommitRingSpan(ring, kRingSideReadable, span_.address());
  }
  // Takes every readable float out of the output ring.
  std::vector<float> TakeSamples(uint32_t ring) {
    std::vector<float> samples;
    for (;;) {
      AcquireRingSpan(ring, kRingSideReadable, kRingAnyLength, span_.address());
      const EngineSpan span = *GuestRecord<EngineSpan>(span_.address());
      if (span.length == 0u) return samples;
      const be_f32* from = GuestRecord<be_f32>(span.position);
      for (uint32_t i = 0; i < span.length / 4u; ++i) samples.push_back(from[i]);
      CommitRingSpan(ring, kRingSideFree, span_.address());
    }
  }
  uint32_t Readable(uint32_t ring) { return GetRingAvailable(ring, kRingSideReadable); }
  uint32_t Free(uint32_t ring) { return GetRingAvailable(ring, kRingSideFree); }
  // The address of the word that holds the output interface.
  uint32_t Outputs() const { return views_.address() + 56; }

  static std::vector<uint8_t> Stream(uint32_t frames, uint32_t sample_count) {
    tools::Layer2StreamHeader header;
    header.sample_count = sample_count;
    return tools::WriteLayer2Stream(header, tools::Layer2Frames(SineFixture(), 0, frames));
  }

  static constexpr int32_t kHeapBytes = 2 * 65536 + 2 * 16384 + 8192;
  HeapBuffer heap_buffer_;
  uint32_t heap_;
  GuestStackScratch views_;
  GuestStackScratch span_;
  uint32_t input_ = 0, output_ = 0, input_view_ = 0, output_view_ = 0;
};

// Packs (value, width) fields most significant bit first, zero-padded to
// whole bytes.
inline std::vector<uint8_t> PackBits(std::initializer_list<std::pair<uint32_t, int>> fields) {
  std::vector<uint8_t> out;
  int used = 0;
  for (auto [value, width] : fields) {
    for (int bit = width - 1; bit >= 0; --bit) {
      if (used % 8 == 0) out.push_back(0);
      out.back() = static_cast<uint8_t>(out.back() | ((value >> bit) & 1u) << (7 - used % 8));
      ++used;
    }
  }
  return out;
}

// The amplitude of the samples' component at a frequency.
inline double ToneAmplitude(const std::vector<float>& samples, double frequency, double rate) {
  double re = 0, im = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const double phase = 2.0 * 3.14159265358979323846 * frequency * static_cast<double>(i) / rate;
    re += samples[i] * std::cos(phase);
    im += samples[i] * std::sin(phase);
  }
  return 2.0 * std::hypot(re, im) / static_cast<double>(samples.size());
}

}  // namespace korvend::soundengine::test
