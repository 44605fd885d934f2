/*
 * Walks a tree of parts depth first, giving each part a world matrix built on its parent's. For a
 * part with a node, the tracks are sampled at the entry's time and written into the part's fields,
 * and a frame sequence picks which child shows; then the local transform is applied on the matrix
 * stack and stored. The stack carries the parent's frame down to the children, so pushes and pops
 * have to stay paired. The flags for a set position, rotation or world matrix are requests for a
 * single pose and are cleared once used.
 */
#include "game/models/model_pose.h"

#include "game/core/float_truncation.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/models/image_constants_models.h"
#include "game/models/model_node_draw.h"
#include "game/models/model_records.h"
#include "game/collision/transform_slots.h"
#include "game/tasks/key_curve.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace korvend::models {
namespace {

// Position, rotation and scale take three kinds each, one per axis, and only the first of each is
// named. The twelve shader kinds match kShaderParameterCount.
enum TrackKind : uint32_t {
  kTrackPositionX = 0,
  kTrackRotationX = 3,
  kTrackScaleX = 6,
  kTrackVisibility = 9,
  kTrackFade = 10,
  kTrackShaderFirst = 11,
  kTrackShaderLast = 22,
  kTrackColourFirst = 23,
  kTrackColourLast = 25,
  kTrackFrame = 26,
  kTrackListValue = 27,
  kTrackListLow = 28,
  kTrackListHigh = 29,
};

ModelEntry& EntryAt(uint32_t entry) { return *GuestRecord<ModelEntry>(entry); }

// Kinds 11..22 give shader parameters to the routines that draw them.
void UseShaderParameters(ModelPart& part) {
  const uint32_t list = GuestAddressOf<&DrawModelNodeSpriteList>();
  const uint32_t random = GuestAddressOf<&DrawModelNodeSpriteRandom>();
  const uint32_t params = GuestAddressOf<&DrawModelNodeSpriteParams>();
  // A part with both shader parameters and a sprite list ends on the random routine: UseSpriteList
  // turns params into it in the same way, so either kind of track may come first. Repeating a kind
  // changes nothing.
  if (part.draw == list) {
    part.draw = random;
  } else if (part.draw != params && part.draw != random) {
    part.draw = params;
  }
}

// Kinds 27..29 draw from a sprite list.
void UseSpriteList(ModelPart& part) {
  const uint32_t list = GuestAddressOf<&DrawModelNodeSpriteList>();
  const uint32_t random = GuestAddressOf<&DrawModelNodeSpriteRandom>();
  const uint32_t params = GuestAddressOf<&DrawModelNodeSpriteParams>();
  // The mirror of UseShaderParameters: params moves on to random, while list and random stay.
  // Another routine, such as the frame one, is replaced by list.
  if (part.draw == params) {
    part.draw = random;
  } else if (part.draw != list && part.draw != random) {
    part.draw = list;
  }
}

uint32_t ScaleColourByte(uint32_t byte) {
  const float value = static_cast<float>(byte) * kModelColourScaleInverse->get() * kModelColourScale->get();
  return static_cast<uint32_t>(core::TruncateSaturating<int32_t>(value)) & 0xFF;
}

// Kind 23 sets the second byte (bits 16..23), 24 the third, 25 the fourth;
// the others are rebuilt through the inverse scale and back.
void SetColourByte(ModelPart& part, uint32_t kind, float value) {
  // Kind 23 gives a shift of 16, 24 gives 8 and 25 gives 0. The top byte has no kind of its own,
  // so it goes through ScaleColourByte each time.
  const uint32_t shift = 8 * (kTrackColourLast - kind);
  // The mask keeps the low eight bits and does not clamp, so a product of 256 is stored as 0.
  const uint32_t set = static_cast<uint32_t>(core::TruncateSaturating<int32_t>(value * kModelColourScale->get())) & 0xFF;
  uint32_t colour = 0;
  for (uint32_t byte_shift = 0; byte_shift < 32; byte_shift += 8) {
    const uint32_t byte = byte_shift == shift ? set : ScaleColourByte((part.colour >> byte_shift) & 0xFF);
    colour |= byte << byte_shift;
  }
  part.colour = colour;
}

// Gathers the values of kinds 27..29 during one evaluation, since their tracks may come in any
// order. A value may be read only where its given flag is true.
struct SpriteListValues {
  float value[3];
  bool given[3] = {false, false, false};
};

void ApplyTrack(ModelEntry& entry, ModelPart& part, uint32_t kind, float value, SpriteListValues& list) {
  // Each range test checks only its upper bound and relies on the branches before it, so their
  // order is fixed. The last branch takes kinds 27..29, as the caller has skipped 30 and above.
  if (kind < kTrackRotationX) {
    if ((entry.root.flags & kPartScalePositions) != 0) value *= entry.position_scale[kind];
    part.position[kind] = value;
  } else if (kind < kTrackScaleX) {
    part.rotation[kind - kTrackRotationX] = value;
  } else if (kind < kTrackVisibility) {
    part.scale[kind - kTrackScaleX] = value;
  } else if (kind == kTrackVisibility) {
    const bool hidden = value < kModelStartTolerance->get();
    part.flags = hidden ? part.flags | kPartSuppressed : part.flags & ~kPartSuppressed;
  } else if (kind == kTrackFade) {
    part.draw_factor = UnitFloat->get() - value;
    part.flags = part.flags | kPartFaded;
  } else if (kind <= kTrackShaderLast) {
    part.shader_parameters[kind - kTrackShaderFirst] = value;
    UseShaderParameters(part);
  } else if (kind <= kTrackColourLast) {
    SetColourByte(part, kind, value);
  } else if (kind == kTrackFrame) {
    // The track counts frames from 1 and the part from 0: 3.7 becomes 2, and 0 becomes -1, the
    // value a part is built with. The subtraction is unsigned so that the lowest integer wraps
    // instead of overflowing.
    part.frame = static_cast<int32_t>(static_cast<uint32_t>(core::TruncateSaturating<int32_t>(value)) - 1u);
    part.flags = part.flags | kPartSpriteParam;
    part.draw = GuestAddressOf<&DrawModelNodeSpriteFrame>();
  } else {
    list.value[kind - kTrackListValue] = value;
    list.given[kind - kTrackListValue] = true;
    part.flags = part.flags | kPartSpriteList;
    UseSpriteList(part);
  }
}

// The kind-27 value, clamped into [kind 28, kind 29] where those gave values.
void DeriveSpriteListFactor(ModelPart& part, const SpriteListValues& list) {
  // Without a kind 27 value from this evaluation the earlier frame_phase stays. The upper limit is
  // applied last and wins if the two cross: 5 with limits 6 and 4 gives 4.
  if ((part.flags & kPartSpriteList) == 0 || !list.given[0]) return;
  float factor = list.value[0];
  if (list.given[1]) factor = std::max(factor, list.value[1]);
  if (list.given[2]) factor = std::min(factor, list.value[2]);
  part.frame_phase = factor;
}

// Shows child frame of the first n children and hides the others; a record
// past the entry's run stops the walk.
void ShowSequenceFrame(const ModelEntry& entry, ModelPart& part, const ModelSourceNode& node) {
  const uint32_t divisor = node.flags >> kNodeFrameDivisorShift;
  const int32_t count = node.frame_count;
  if (divisor == 0 || part.child == 0u || count <= 0) return;
  // The frame is taken from a time earlier by one step's travel; the absolute speed keeps it
  // earlier when the entry runs backwards too.
  const float back = std::fabs(entry.speed.get()) * kModelTimeStep->get();
  const float t = entry.time - back;
  const uint32_t ticks = static_cast<uint32_t>(core::TruncateSaturating<int32_t>(t * kModelFrameFactor->get()));
  // With a divisor of 3 and 4 children, tick 14 gives 4 and wraps to frame 0, while tick 17 gives
  // 5 and wraps to frame 1.
  const int32_t frame = static_cast<int32_t>(ticks / divisor) % count;
  const uint32_t run_end = entry.parts + GuestRecord<ModelHeader>(entry.header)->node_count * sizeof(ModelPart);
  for (int32_t i = 0; i < count; ++i) {
    // The children are reached by address, not by sibling links, so they have to lie next to each
    // other in the entry's run of parts; the test below keeps the flag writes inside that run.
    const uint32_t address = part.child + static_cast<uint32_t>(i) * sizeof(ModelPart);
    if (address < entry.parts || address + sizeof(ModelPart) > run_end) {
      VELA_LOG("models", spdlog::level::warn, "model 0x{:08X}: frame {} of a sequence lies past the entry's parts",
               entry.key.get(), i);
      return;
    }
    ModelPart& child = *GuestRecord<ModelPart>(address);
    child.flags = i == frame ? child.flags & ~kPartHidden : child.flags | kPartHidden;
  }
}

void RotateSkippingZero(const be_f32 (&angles)[3]) {
  const float zero = ClearFloat->get();
  // Rotations do not commute, so the order z, y, x has to be kept; a zero angle would change
  // nothing and is skipped.
  if (angles[2] != zero) math::MatrixRotateZ(angles[2]);
  if (angles[1] != zero) math::MatrixRotateY(angles[1]);
  if (angles[0] != zero) math::MatrixRotateX(angles[0]);
}

void ApplyLocalTransform(ModelPart& part) {
  // A set position replaces the translation inherited from the parent, where the usual one is
  // applied on top of it. With the flag cleared, the next pose goes back to position.
  if ((part.flags & kPartSetPosition) != 0) {
    math::MatrixSetTranslation(GuestPtrTo(part.set_position));
    part.flags = part.flags & ~kPartSetPosition;
  } else {
    math::MatrixTranslateVec(GuestPtrTo(part.position));
  }
  if ((part.flags & kPartSetRotation) != 0) {
    math::MatrixClearRotation();
    RotateSkippingZero(part.set_rotation);
    part.flags = part.flags & ~kPartSetRotation;
  } else {
    RotateSkippingZero(part.rotation);
  }
  const float one = UnitFloat->get();
  if (part.scale[0] != one || part.scale[1] != one || part.scale[2] != one) math::MatrixScaleVec(GuestPtrTo(part.scale));
  // The stored matrix includes the scale, and the same matrix stays on top of the stack for the
  // children.
  math::MatrixStore(GuestPtrTo(part.world));
}

// The local transform that puts the part at the world matrix set from outside.
void DeriveLocalTransform(ModelPart& part) {
  // The inverse is made on a pushed copy, so the pop brings the parent's matrix back. Combined
  // with world it leaves the part's transform relative to its parent, which is split into
  // position, angles and scale.
  math::MatrixPush();
  math::MatrixInvertRigid();
  math::MatrixMultiply(GuestPtrTo(part.world));
  math::MatrixGetTranslation(GuestPtrTo(part.position));
  math::MatrixGetEulerAngles(GuestPtr<be_f32>(), GuestPtrTo(part.rotation));
  math::GetTopMatrixAxisLengths(GuestPtrTo(part.scale), GuestPtr<be_f32>());
  math::MatrixPop();
  // The children need this part's world matrix on top, just as ApplyLocalTransform leaves it.
  math::MatrixLoad(GuestPtrTo(part.world));
  part.flags = part.flags & ~kPartWorldSet;
}

}  // namespace

void PoseModelParts(uint32_t entry, uint32_t address, uint32_t animate) {
  ModelEntry& record = EntryAt(entry);
  for (; address != 0; address = GuestRecord<ModelPart>(address)->sibling) {
    ModelPart& part = *GuestRecord<ModelPart>(address);
    math::MatrixPush();
    if (part.node != 0u) {
      const ModelSourceNode& node = *GuestRecord<ModelSourceNode>(part.node);
      // The tracks come first because the transform below reads the fields they write.
      if (animate != 0 && node.tracks != 0u) EvaluateNodeTracks(entry, address, node.tracks, record.time);
      ShowSequenceFrame(record, part, node);
    }
    if ((part.flags & kPartWorldSet) == 0) {
      ApplyLocalTransform(part);
    } else {
      DeriveLocalTransform(part);
    }
    for (int axis = 0; axis < 3; ++axis) {
      // Elements 3, 7 and 11 hold the translation. motion is taken before last_position is
      // overwritten; the other way round it would come out as zero.
      const float now = part.world[4 * axis + 3];
      part.motion[axis] = now - part.last_position[axis];
      part.last_position[axis] = now;
    }
    if (part.slot != 0u) collision::SetTransformSlotMatrix(part.slot, GuestPtrTo(part.world));
    // The children are posed before the pop, while this part's matrix is still on top.
    if (part.child != 0u) PoseModelParts(entry, part.child, animate);
    math::MatrixPop();
  }
}

void EvaluateNodeTracks(uint32_t entry, uint32_t part_address, uint32_t tracks, float time) {
  ModelEntry& record = EntryAt(entry);
  ModelPart& part = *GuestRecord<ModelPart>(part_address);
  SpriteListValues list;
  for (uint32_t track = tracks; GuestRecord<ModelTrack>(track)->channel != kTrackListEnd; track += sizeof(ModelTrack)) {
    const uint32_t kind = GuestRecord<ModelTrack>(track)->channel;
    if (kind >= kTrackKindCount) continue;
    float value = 0.0f;
    // A track that is not active leaves the part's field at the value it already had.
    if (SampleModelTrack(entry, track + offsetof(ModelTrack, key_count), &value, time) == 0) continue;
    ApplyTrack(record, part, kind, value, list);
  }
  // This waits for the end of the loop, since the limits may stand after the value in the track
  // list.
  DeriveSpriteListFactor(part, list);
}

uint32_t SampleModelTrack(uint32_t entry, uint32_t curve, float* out, float time) {
  const ModelEntry& record = EntryAt(entry);
  const int32_t count = static_cast<int32_t>(GuestRecord<be_u32>(curve)[0].get());
  if (count <= 0) return 0;
  const tasks::CurveKey* keys = GuestRecord<tasks::CurveKey>(GuestRecord<be_u32>(curve)[1]);
  const float speed = record.speed;
  const float reach = speed * kModelTimeStep->get();
  // Running forwards, a track stays active for one step past its last key, so a time that has just
  // stepped over that key still gives a value: with the last key at 2.0 and a reach of 0.5, it is
  // active up to 2.5.
  const bool active = speed > ClearFloat->get() ? time <= keys[count - 1].time + reach : time >= keys[0].time - reach;
  if (!active) return 0;
  *out = tasks::EvaluateKeyCurve(GuestPtr<tasks::KeyCurve>(curve), time);
  return 1;
}

}  // namespace korvend::models
