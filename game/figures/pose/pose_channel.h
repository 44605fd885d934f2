#pragma once
// Animation channels of the pose rigs. An animation keeps the keys of all its
// animated channels in one stream of big-endian 16-bit words: a key header
// (frame in bits 0-12, a marker in bit 13, the count of half-precision values
// that follow in bits 14-15) and its values. A channel holds only the two
// decoded keys around the current time and a cursor into the stream, and
// walks forward key by key as time advances (back to the start when time
// goes back).

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::figures {

struct PoseRig;

inline constexpr uint16_t kPoseKeyFrameMask = 0x1FFF;
inline constexpr uint16_t kPoseKeyMarker = 0x2000;
inline constexpr uint32_t kPoseKeyCountShift = 14;
// Marker with frame 0 first in a list: a constant. Marker with frame 1: the
// end of the stream.
inline constexpr uint16_t kPoseKeyConstant = kPoseKeyMarker | 0;
inline constexpr uint16_t kPoseKeyEndOfStream = kPoseKeyMarker | 1;

struct PoseKey {
  be_f32 time;  // the key's frame
  be_f32 in_tangent;
  be_f32 out_tangent;
  be_f32 value;
};
KORVEND_RECORD_SIZE(PoseKey, 16);

struct PoseChannel {
  PoseKey key_a;  // at or before the current time; a constant's value
  PoseKey key_b;  // the key after key A
  be_u16 key_count;       // 0: not animated, the rest value holds
  be_u16 keys_remaining;  // keys of the list not yet decoded into key B
  be_u32 stream_start;    // the list's first key header
  be_u32 cursor;          // the next key header to decode
  be_f32 rest_value;      // from the node's description
};
KORVEND_RECORD_SIZE(PoseChannel, 48);
KORVEND_FIELD_AT(PoseChannel, key_count, 32);
KORVEND_FIELD_AT(PoseChannel, keys_remaining, 34);
KORVEND_FIELD_AT(PoseChannel, stream_start, 36);
KORVEND_FIELD_AT(PoseChannel, cursor, 40);
KORVEND_FIELD_AT(PoseChannel, rest_value, 44);

// 0 gives 0.0; otherwise the sign stays in bit 31 and the exponent and
// mantissa are widened by ((h & 0x7FFF) << 13) + 0x38000000, with no case
// of their own for denormals, infinities or NaNs.
float HalfToFloat(uint16_t h);
// Decodes the key at *cursor into key and moves the cursor past its words.
void DecodePoseKey(PoseKey& key, be_u32& cursor);
// Starts a channel at the rig's key stream position: with enabled 0 only the
// key count (0) changes; otherwise the channel's list is counted, the
// position left behind it, and the first keys decoded.
void LoadPoseChannel(PoseChannel& channel, uint32_t enabled, PoseRig& rig);
// Back to the first two keys; nothing for a channel without keys.
void RewindPoseChannel(PoseChannel& channel);
// A channel of exactly one key decodes it into key A; any other does nothing.
void PrimeSingleKeyChannel(PoseChannel& channel);
// The value at time t (frames); the channel has at least one key.
float EvaluatePoseChannel(PoseChannel& channel, float t);
// out[i] = channel i's value at t, or its rest value when it has no keys.
void EvaluatePoseChannels3(PoseChannel* channels, be_f32* out, float t);

}  // namespace korvend::figures
