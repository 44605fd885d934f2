/*
 * Decodes packed animation keys and evaluates them by cubic Hermite interpolation. Loading a
 * channel walks its list in the shared stream to count the keys and leaves the rig's stream
 * position at the next list, so channels have to be loaded in stream order. Evaluation keeps a
 * sliding pair of decoded keys in the channel: it steps the pair forward, or rewinds to the list's
 * start when time runs back, and so changes the channel it reads.
 */
#include "game/figures/pose/pose_channel.h"

#include "game/figures/image_constants_pose.h"
#include "game/figures/pose/pose_records.h"
#include "game/math/fma_clones.h"
#include "game/math/image_constants_math.h"

#include <bit>
#include <cmath>

namespace korvend::figures {
namespace {

uint16_t WordAt(uint32_t address) { return *GuestRecord<const be_u16>(address); }

uint32_t FrameOf(uint16_t header) { return header & kPoseKeyFrameMask; }
uint32_t ValueCountOf(uint16_t header) { return header >> kPoseKeyCountShift; }

// Hermite weights of the segment from A to B at s frames past A; the sum runs
// as written, its last product rounded alone and the earlier ones fused on.
KORVEND_FMA_CLONES float HermiteSegment(const PoseKey& a, const PoseKey& b, float t) {
  const float s = t - a.time;
  const float u = s * (1.0f / (b.time - a.time));
  const float u2 = u * u;
  const float u3 = u2 * u;
  const float start_weight = std::fma(2.0f, u3, -(3.0f * u2)) + 1.0f;
  const float end_weight = std::fma(3.0f, u2, -(2.0f * u3));
  const float one_less = 1.0f - u;
  // The tangents are slopes per frame, so their weights scale with s rather than u. At s = 5 of a
  // 10-frame segment u is 0.5: both value weights are 0.5, the out weight is 1.25 and the in
  // weight -1.25.
  const float out_weight = s * one_less * one_less;
  const float in_weight = s * u * (u - 1.0f);
  float sum = in_weight * b.in_tangent;
  sum = std::fma(end_weight, b.value, sum);
  sum = std::fma(out_weight, a.out_tangent, sum);
  return std::fma(start_weight, a.value, sum);
}

void AdvanceToNextKey(PoseChannel& channel) {
  // Key B has to move into key A before the decode overwrites it. Needs keys_remaining above 0;
  // otherwise the cursor already stands past the list's last key.
  channel.key_a = channel.key_b;
  channel.keys_remaining = static_cast<uint16_t>(channel.keys_remaining - 1);
  DecodePoseKey(channel.key_b, channel.cursor);
}

}  // namespace

float HalfToFloat(uint16_t h) {
  if (h == 0) return math::kZero->get();
  // The addition moves the exponent bias from 15 to 127: 0x3C00 becomes 0x3F800000, which is 1.0,
  // and 0xC000 becomes -2.0.
  const uint32_t bits = (static_cast<uint32_t>(h & 0x8000u) << 16) | (((h & 0x7FFFu) << 13) + 0x38000000u);
  return std::bit_cast<float>(bits);
}

void DecodePoseKey(PoseKey& key, be_u32& cursor) {
  uint32_t at = cursor;
  const uint16_t header = WordAt(at);
  at += 2;
  key.time = static_cast<float>(FrameOf(header));
  const float zero = math::kZero->get();
  float value = zero, in_tangent = zero, out_tangent = zero;
  // Two header bits limit the count to 0..3. Header 0x8005 is frame 5 with two values, a value and
  // one tangent used on both sides, six bytes with the header.
  switch (ValueCountOf(header)) {
    case 0:
      break;
    case 1:
      value = HalfToFloat(WordAt(at));
      at += 2;
      break;
    case 2:
      value = HalfToFloat(WordAt(at));
      in_tangent = out_tangent = HalfToFloat(WordAt(at + 2));
      at += 4;
      break;
    default:
      value = HalfToFloat(WordAt(at));
      in_tangent = HalfToFloat(WordAt(at + 2));
      out_tangent = HalfToFloat(WordAt(at + 4));
      at += 6;
      break;
  }
  key.value = value;
  key.in_tangent = in_tangent;
  key.out_tangent = out_tangent;
  cursor = at;
}

void LoadPoseChannel(PoseChannel& channel, uint32_t enabled, PoseRig& rig) {
  if (enabled == 0) {
    channel.key_count = 0;
    return;
  }
  uint32_t at = rig.stream_position;
  channel.stream_start = at;
  uint16_t count = 0;
  bool constant = false;
  for (;;) {
    const uint16_t header = WordAt(at);
    if ((header & (kPoseKeyMarker | kPoseKeyFrameMask)) == kPoseKeyEndOfStream) break;
    // After the first key, a frame-0 header opens the next list. Frames 0, 10, 0 give a count of 2
    // and leave the position on the third header.
    if (count > 0 && FrameOf(header) == 0) break;
    ++count;
    at += 2;
    // The count is 1 here, since the check above stops at a later frame 0. Key A's value is
    // enough, because a one-key evaluation returns just that.
    if ((header & (kPoseKeyMarker | kPoseKeyFrameMask)) == kPoseKeyConstant) {
      channel.key_a.value = HalfToFloat(WordAt(at));
      at += 2;
      constant = true;
      break;
    }
    at += 2 * ValueCountOf(header);
  }
  rig.stream_position = at;
  channel.key_count = count;
  if (constant) return;
  if (count >= 2) {
    RewindPoseChannel(channel);
  } else {
    PrimeSingleKeyChannel(channel);
  }
}

void RewindPoseChannel(PoseChannel& channel) {
  if (channel.key_count == 0) return;
  channel.cursor = channel.stream_start.get();
  channel.key_a.time = math::kZero->get();
  // Two keys are decoded below, so five keys leave three.
  channel.keys_remaining = static_cast<uint16_t>(channel.key_count - 2);
  DecodePoseKey(channel.key_a, channel.cursor);
  DecodePoseKey(channel.key_b, channel.cursor);
}

void PrimeSingleKeyChannel(PoseChannel& channel) {
  if (channel.key_count != 1) return;
  channel.cursor = channel.stream_start.get();
  channel.key_a.time = math::kZero->get();
  DecodePoseKey(channel.key_a, channel.cursor);
}

float EvaluatePoseChannel(PoseChannel& channel, float t) {
  if (channel.key_count == 1) return channel.key_a.value;
  const float epsilon = kPoseTimeEpsilon->get();
  if (channel.key_a.time > t) {
    // A full remaining count means the pair is still the list's first, so t lies before the first
    // key and its value holds without a rewind.
    if (channel.keys_remaining == static_cast<uint16_t>(channel.key_count - 2)) return channel.key_a.value;
    RewindPoseChannel(channel);
    if (channel.key_a.time > t) return channel.key_a.value;
  } else if (std::fabs(channel.key_a.time - t) < epsilon) {
    return channel.key_a.value;
  }
  // With keys at 0, 10 and 20 and t = 15, one step makes the pair 10 and 20 and the loop ends.
  // Steps lower keys_remaining, and past the last key its value holds. On leaving, A's time is at
  // most t and B's is above it, so the segment's divisor is positive.
  while (!(t < channel.key_b.time)) {
    if (std::fabs(channel.key_b.time - t) < epsilon) return channel.key_b.value;
    if (channel.keys_remaining == 0) return channel.key_b.value;
    AdvanceToNextKey(channel);
    if (channel.key_b.time > t) break;
  }
  return HermiteSegment(channel.key_a, channel.key_b, t);
}

void EvaluatePoseChannels3(PoseChannel* channels, be_f32* out, float t) {
  for (int i = 0; i < 3; ++i) {
    PoseChannel& channel = channels[i];
    out[i] = channel.key_count == 0 ? channel.rest_value.get() : EvaluatePoseChannel(channel, t);
  }
}

}  // namespace korvend::figures
