// The block kernels (whole groups of eight, fused steps, in place) and the
// source channel order tables.

#include "soundengine/mix/channel_order.h"
#include "soundengine/mix/sample_kernels.h"
#include "tests/soundengine/dsp_fixture.h"

#include <array>
#include <cmath>
#include <functional>

namespace korvend::soundengine::test {
namespace {

// Runs the sample kernels over guest-memory buffers and compares each float exactly with the same
// arithmetic done on the host. Fill has to run before the accessors are used, and tests call it
// again whenever they need fresh contents. The comparisons run past the requested count, which
// pins down both the rounding to groups of eight and the first float that must stay unchanged. The
// channel order test works on byte tables instead, preset with a marker value.
class SampleKernelTest : public DspTest {
 protected:
  // Twelve floats more than the largest count used, 128, so a kernel that runs over the end
  // changes values the tests check.
  static constexpr uint32_t kFloats = 140;
  // Buffers of kFloats: dst holds 1.5, src 0.25 k + 1.
  void Fill() {
    // Each call takes new buffers, so an address saved from an earlier Fill still refers to the
    // earlier results.
    dst_ = Scratch(4 * kFloats);
    src_ = Scratch(4 * kFloats);
    for (uint32_t k = 0; k < kFloats; ++k) {
      Dst()[k] = 1.5f;
      // Multiples of 0.25 are exact in a float and differ for every k, so a sample read from the
      // wrong index shows up.
      Src()[k] = 0.25f * float(k) + 1.0f;
    }
  }
  be_f32* Dst() const { return GuestRecord<be_f32>(dst_); }
  be_f32* Src() const { return GuestRecord<be_f32>(src_); }
  uint32_t dst_ = 0, src_ = 0;
};

TEST_F(SampleKernelTest, EachKernelTouchesTheCountRoundedUpToEight) {
  const float step = 0.001f, start = 0.75f, gain = 0.3f;
  struct Kernel {
    const char* name;
    std::function<void(uint32_t, uint32_t, uint32_t)> run;
    std::function<float(float, float, uint32_t)> sample;  // (dst, src, k)
  };
  // The expected values use std::fma where the kernel fuses, because a separate multiply and add
  // rounds twice and can differ in the last bit. The ramp fuses twice: once for the gain start + k
  // * step, once for the sum.
  const Kernel kernels[] = {
      {"scaled", [&](uint32_t d, uint32_t s, uint32_t n) { AddScaledSamples(d, s, n, gain); },
       [&](float d, float s, uint32_t) { return std::fma(s, gain, d); }},
      {"ramped", [&](uint32_t d, uint32_t s, uint32_t n) { AddRampedSamples(d, s, n, step, start); },
       [&](float d, float s, uint32_t k) { return std::fma(s, std::fma(float(k), step, start), d); }},
      {"copy", [&](uint32_t d, uint32_t s, uint32_t n) { CopyScaledSamples(d, s, n, gain); },
       [&](float, float s, uint32_t) { return s * gain; }},
  };
  struct Case {
    uint32_t count, touched;
  };
  for (const Kernel& kernel : kernels) {
    for (const Case c : {Case{0, 0}, Case{5, 8}, Case{9, 16}, Case{128, 128}}) {
      Fill();
      kernel.run(dst_, src_, c.count);
      for (uint32_t k = 0; k < kFloats; ++k) {
        // With a count of 5, index 7 is still processed and index 8 keeps its 1.5.
        const float expected = k < c.touched ? kernel.sample(1.5f, 0.25f * float(k) + 1.0f, k) : 1.5f;
        ASSERT_EQ(float(Dst()[k]), expected) << kernel.name << " count " << c.count << " at " << k;
        ASSERT_EQ(float(Src()[k]), 0.25f * float(k) + 1.0f);
      }
    }
  }
}

TEST_F(SampleKernelTest, ARampWithoutAStepIsTheScaledAddAndAFullRampEndsBeforeItsTarget) {
  Fill();
  AddRampedSamples(dst_, src_, 128, 0.0f, 0.6f);
  // Keeps the ramp's output reachable, since the next Fill points dst_ at another buffer.
  const uint32_t ramped = dst_;
  Fill();
  AddScaledSamples(dst_, src_, 128, 0.6f);
  for (uint32_t k = 0; k < 128; ++k) ASSERT_EQ(float(GuestRecord<be_f32>(ramped)[k]), float(Dst()[k])) << k;
  // From B = 0.2 to A = 1: sample 0 takes B, sample 127 B + 127 step.
  const float b = 0.2f, step = (1.0f - b) / 128.0f;
  Fill();
  // A zero destination leaves just source times gain, so the ramp's gain can be read from the
  // result.
  for (uint32_t k = 0; k < 128; ++k) Dst()[k] = 0.0f;
  AddRampedSamples(dst_, src_, 128, step, b);
  EXPECT_EQ(float(Dst()[0]), 1.0f * b);
  // The step is 0.8 / 128 = 0.00625, so the last gain is 0.2 + 127 * 0.00625 = 0.99375, one step
  // short of 1.
  EXPECT_EQ(float(Dst()[127]), float(Src()[127]) * std::fma(127.0f, step, b));
}

// One source into three planes in one pass: each plane gets its own
// kernel's bits, over the count rounded up to eight.
TEST_F(SampleKernelTest, ASourcesSharesGiveEachPlaneItsOwnKernelsBits) {
  Fill();
  const uint32_t planes[3] = {Scratch(4 * kFloats), Scratch(4 * kFloats), Scratch(4 * kFloats)};
  for (const uint32_t plane : planes) {
    // Sine values rarely add without rounding, which makes a difference between fused and separate
    // steps likely to show.
    for (uint32_t k = 0; k < kFloats; ++k) GuestRecord<be_f32>(plane)[k] = std::sin(0.1f * float(k)) + 1.5f;
  }
  const float gain = 0.3f, start = 0.2f, step = 0.8f / 128.0f;
  const PlaneShare shares[] = {{ShareKind::kScaled, planes[0], gain, 0.0f},
                               {ShareKind::kUnity, planes[1], 1.0f, 0.0f},
                               {ShareKind::kRamped, planes[2], start, step}};
  // The count of 121 is rounded up to 128 for all three planes, whatever their kind.
  AddSourceShares(src_, shares, 3, 121);
  for (uint32_t k = 0; k < kFloats; ++k) {
    const float d = std::sin(0.1f * float(k)) + 1.5f, x = 0.25f * float(k) + 1.0f;
    const bool touched = k < 128;
    ASSERT_EQ(float(GuestRecord<be_f32>(planes[0])[k]), touched ? std::fma(x, gain, d) : d) << k;
    ASSERT_EQ(float(GuestRecord<be_f32>(planes[1])[k]), touched ? d + x : d) << k;
    ASSERT_EQ(float(GuestRecord<be_f32>(planes[2])[k]), touched ? std::fma(x, std::fma(float(k), step, start), d) : d)
        << k;
  }
}

TEST_F(SampleKernelTest, ACopyMayScaleInPlace) {
  Fill();
  // Source and destination are the same buffer, and 13 rounds up to 16: index 15 goes from 4.75 to
  // 2.375, index 16 stays 5.
  CopyScaledSamples(src_, src_, 13, 0.5f);
  for (uint32_t k = 0; k < kFloats; ++k) {
    const float original = 0.25f * float(k) + 1.0f;
    ASSERT_EQ(float(Src()[k]), k < 16 ? original * 0.5f : original) << k;
  }
}

TEST_F(SampleKernelTest, TheChannelOrderFollowsTheCountAndTheSwap) {
  constexpr uint8_t N = kNoSourceChannel;
  using Order = std::array<uint8_t, 8>;
  struct Case {
    uint32_t channels;
    uint8_t swap;
    Order order;
  };
  // Counts of 0 and 9 are out of range and must leave this filler in place, which differs from a
  // table filled with N.
  const Order untouched = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
  // Any non-zero swap, 2 as well as 1, exchanges table entries 0 and 1, 2 and 3, and 6 and 7,
  // while 4 and 5 stay. Narrow layouts leave gaps: the last of three or five channels lands in
  // entry 5.
  const Case cases[] = {
      {0, 0, untouched},
      {9, 1, untouched},
      {1, 1, {0, 0, 0, 0, 0, 0, 0, 0}},
      {2, 0, {0, 1, 0, 1, N, N, 0, 1}},
      {2, 1, {1, 0, 1, 0, N, N, 1, 0}},
      {3, 1, {1, 0, N, N, N, 2, N, N}},
      {5, 0, {0, 1, 2, 3, N, 4, N, N}},
      {6, 2, {1, 0, 3, 2, 4, 5, N, N}},
      {7, 0, {0, 1, 2, 3, 4, 5, 6, N}},
      {8, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
      {8, 1, {1, 0, 3, 2, 4, 5, 7, 6}},
  };
  for (const Case& c : cases) {
    const uint32_t table = Scratch(8);
    std::memcpy(GuestRecord<uint8_t>(table), untouched.data(), 8);
    BuildSourceChannelOrder(c.channels, table, c.swap);
    for (uint32_t j = 0; j < 8; ++j) {
      EXPECT_EQ(GuestRecord<uint8_t>(table)[j], c.order[j]) << c.channels << " swap " << int(c.swap) << " at " << j;
    }
  }
}

}  // namespace
}  // namespace korvend::soundengine::test
