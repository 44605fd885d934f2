#include "tools/pad_demo_writer.h"

#include <algorithm>
#include <cmath>

namespace korvend::tools {
namespace {

constexpr float kQuantScale = 16383.5f;
constexpr uint32_t kBaseFrames = 2400;
constexpr uint32_t kFramesPerDemo = 300;
constexpr uint32_t kFireBurstPeriod = 90;
constexpr uint32_t kFireBurstFrames = 20;
// A missile salvo: presses of a few frames each, spaced past the missile
// launcher's cooldown, once in two bursts; the stock refills in between.
constexpr uint32_t kSalvoPeriod = 2 * kFireBurstPeriod;
constexpr uint32_t kSalvoPresses = 4;
constexpr uint32_t kSalvoSpacing = 12;
constexpr uint32_t kSalvoPressFrames = 2;
constexpr float kTwoPi = 6.28318530718f;

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutI16(std::vector<uint8_t>& out, int16_t value) {
  const uint16_t bits = static_cast<uint16_t>(value);
  out.push_back(static_cast<uint8_t>(bits));
  out.push_back(static_cast<uint8_t>(bits >> 8));
}

uint32_t ActionBits(uint32_t f, uint32_t n) {
  const uint32_t t = f + 13u * n;
  uint32_t bits = t % kFireBurstPeriod < kFireBurstFrames ? kPadDemoGunBit : 0u;
  const uint32_t salvo = t % kSalvoPeriod;
  if (salvo < kSalvoPresses * kSalvoSpacing && salvo % kSalvoSpacing < kSalvoPressFrames) bits |= kPadDemoMissileBit;
  return bits;
}

}  // namespace

int16_t QuantisePadAxis(float value) {
  const float clamped = std::clamp(value, -1.0f, 1.0f);
  return static_cast<int16_t>(kQuantScale * (clamped + 1.0f));
}

std::vector<uint8_t> BuildPadDemo(uint32_t n) {
  const uint32_t frames = kBaseFrames + kFramesPerDemo * n;
  // Each demo sweeps at its own pace, the odd ones starting to the left.
  const float period = 240.0f + 60.0f * static_cast<float>(n);
  const float side = (n % 2u) == 0u ? 1.0f : -1.0f;
  std::vector<uint8_t> out;
  out.reserve(frames * kPadDemoFrameSize);
  for (uint32_t f = 0; f < frames; ++f) {
    const float phase = kTwoPi * static_cast<float>(f) / period;
    PutU32(out, ActionBits(f, n));
    PutI16(out, QuantisePadAxis(side * 0.8f * std::sin(phase)));
    PutI16(out, QuantisePadAxis(0.4f * std::sin(0.5f * phase)));
    PutI16(out, QuantisePadAxis(0.0f));
    out.push_back(0);
    out.push_back(0);
  }
  return out;
}

}  // namespace korvend::tools
