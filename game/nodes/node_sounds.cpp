/*
 * Turns a node's depth and distance into cue volumes and looks after its two voice handles. The
 * pass-by cue compares this frame's depth with the one the caller saved before the update. The
 * loop cue measures a view-space distance, picks one of two volume curves by kind, and keeps its
 * voice in loop_voice, where 0 means none.
 */
#include "game/nodes/node_sounds.h"

#include "game/audio/counted_sounds.h"
#include "game/audio/object_sounds.h"
#include "game/camera/state/option_forwards.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/view_projection.h"
#include "game/nodes/descriptor_set_up.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/node_cues.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kinds.h"
#include "game/views/view_values.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"

#include <cmath>

namespace korvend::nodes {
namespace {

constexpr uint32_t kMotionSecondCue = 0x00800000;
constexpr int32_t kMarkerKind = 35;

float Clamp01(float v) {
  if (v < *math::kZero) return *math::kZero;
  if (v > *math::kOne) return *math::kOne;
  return v;
}

float Length(GuestPtr<be_f32> v) {
  const float x = v[0], y = v[1], z = v[2];
  return std::sqrt(x * x + y * y + z * z);
}

bool StageFlagged() { return flow::GetStageTableFlag(-1) != 0u; }

bool Crossed(float now, float before) {
  // There are two crossings: rising through minus the margin, and falling through zero. Were the
  // margin 5, going from -6 to -4 would count, and so would going from 1 to -1.
  const float base = *math::kZero;
  const float margin = *kNodeCrossingMargin;
  return (now + margin >= base && before + margin < base) || (now < base && before >= base);
}

int32_t LoopCueG(const Task7Node& n, bool player_relative) {
  // Being player-relative outranks the kind, so such a node of kind 35 or 8 still gets one of
  // these two cues.
  if (player_relative) return (n.motion_block.motion_flags & kMotionSecondCue) != 0u ? 0x10104 : 0x10103;
  if (n.kind == kMarkerKind) return 0x10105;
  if (n.kind == 8) return 0x10106;
  return 0x10107;
}

}  // namespace

float LoopCueVolumeG(const Task7Node& n, float d) {
  float r = (views::GetViewScale() / d) * n.size_factor;
  if (n.kind != kMarkerKind) r = r * n.display_scale;
  // size_factor is in both the numerator and the divisor, so apart from rounding it cancels out;
  // it must not be zero.
  r = r / (*kNodeCrossingMargin * n.size_factor);
  const bool own_kind = n.kind == 8 || n.kind == 10 || n.kind == kMarkerKind;
  r = Clamp01(r * (own_kind ? *kNodeLoopGainA : *kNodeLoopGainB));
  // Squaring lowers the middle of the range and keeps the ends: 0.5 becomes 0.25, while 0 and 1
  // stay.
  return StageFlagged() ? r * r : r;
}

float LoopCueVolumeF(const Task7Node& n, float d) {
  const float s = views::GetViewScale() / d;
  float q = (s * n.display_scale * n.size_factor) / (*kNodeKindReference * n.size_factor);
  if (!StageFlagged()) {
    q = Clamp01(q * *kNodeLoopGainB);
  } else {
    q = Clamp01(q * *kNodeLoopGainC);
    q = static_cast<float>(std::pow(static_cast<double>(q), static_cast<double>(*kNodeStageExponent)));
  }
  // Applied after the clamp, so kNodeAttenuation is the loudest this branch gets.
  return q * *kNodeAttenuation;
}

// The projection is only needed for a crossing's volume: it is made after
// the crossing test.
void PlayPassByCue(Task7Node& n, float old_depth) {
  if (!Crossed(n.screen_position[2], old_depth)) return;
  GuestStackScratch scratch(12);
  const GuestPtr<be_f32> v(scratch.address());
  for (int i = 0; i < 3; ++i) v[i] = *math::kZero;
  math::ViewProjectPoint(GuestPtrTo(&n.position[0]), v);
  const float d1 = Length(v);
  float x = static_cast<float>((d1 - *kNodeNearDistance) * *kNodeDistanceScale);
  x = Clamp01(x);
  // x of 0 gives full volume and x of 1 gives 1 minus kNodeAttenuation.
  const float volume = std::fmaf(-x, *kNodeAttenuation, *math::kOne);
  if (TestNodeKindFlags(n.kind, 0x2) != 0u) return;
  PlayNodeCue(0x10066, volume);
  if (n.secondary_vector[2] < *math::kZero) PlayNodeCue(n.kind == 9 || n.kind == 6 ? 0x10026 : 0x10004, volume);
}

// Nodes without a looping cue skip the view transform.
void UpdateNodeLoopCue(Task7Node& n) {
  const bool player_relative = (GuestRecord<NodeDescriptor>(n.descriptor)->flags & kDescriptorTracked) != 0u;
  // Kinds 12 and 13 take this branch even when the node is player-relative.
  const bool branch_f = n.kind == 12 || n.kind == 13;
  if (!branch_f && !(n.kind == 8 || n.kind == 10 || n.kind == kMarkerKind || player_relative)) return;
  GuestStackScratch scratch(12);
  const GuestPtr<be_f32> v(scratch.address());
  for (int i = 0; i < 3; ++i) v[i] = *math::kZero;
  math::ViewTransformPoint(GuestPtrTo(&n.position[0]), v);
  const float d2 = Length(v);
  const int32_t cue = branch_f ? 0x1005C : LoopCueG(n, player_relative);
  const float volume = branch_f ? LoopCueVolumeF(n, d2) : LoopCueVolumeG(n, d2);
  // The first call only starts the voice; its position is first passed on by a later call. If the
  // start returns 0, the next call tries again.
  if (n.loop_voice == 0u) {
    n.loop_voice = StartNodeLoopCue(cue, volume);
    return;
  }
  audio::SetObjectSoundVolume(n.loop_voice, volume);
  if (camera::ForwardOptionQuery() == 0u) return;
  audio::SoundHelperForward(n.loop_voice, v);
  if (n.one_shot_voice != 0u) audio::SoundHelperForward(n.one_shot_voice, v);
}

void ReleaseNodeOneShotVoice(Task7Node& n) {
  if (n.one_shot_voice == 0u) return;
  audio::ReleaseObjectSound(GuestPtrTo(&n.one_shot_voice).address());
  // Zeroed so that a second call does nothing and UpdateNode's spawner step can start a new voice.
  n.one_shot_voice = 0u;
}

}  // namespace korvend::nodes
