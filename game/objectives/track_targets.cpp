/*
 * Follows up to three target nodes for an objective and works out where they should be relative to
 * the player. InitObjectiveTrackData allocates the shared ObjectiveTrackData block and hangs it on
 * the slot, and the other functions work on that block or supply node ids and strengths for it.
 * RefreshTrackTargets should run before the placing code, because UpdateTrackTargets reads the
 * node vectors and PlaceTrackTargets the heights that it stores. A node that has disappeared gets
 * id -1, and the later loops pass over it.
 */
#include "game/objectives/track_targets.h"

#include "game/figures/brmv_points.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/nodes/node_counts.h"
#include "game/nodes/node_id_accessors.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_list_accessors.h"
#include "game/nodes/node_queries.h"
#include "game/object_pool/ground/pool_accessors.h"
#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_slot_records.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_vector_queries.h"
#include "game/score/view_settings.h"
#include "game/tasks/frame_timer.h"
#include "game/ui/game_memory.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cmath>

namespace korvend::objectives {
namespace {

// A host-side copy of three guest floats: Read and Write convert at the ends, so the arithmetic
// between them works on plain floats.
struct Vec3 {
  float x, y, z;
};

Vec3 Read(const be_f32* v) { return {v[0], v[1], v[2]}; }
void Write(be_f32* v, const Vec3& a) {
  v[0] = a.x;
  v[1] = a.y;
  v[2] = a.z;
}

bool Live(const TrackTarget& t) { return t.nodeId >= 0; }

// The scanned ids (at most 16) into `ids`; their number.
int32_t Scan(be_i32* ids) { return nodes::ScanTask7NodeList(kTrackScanCapacity, GuestPtrTo(ids)); }

void SetAnchor(int32_t id, const Vec3& v) {
  // The node call takes a guest pointer, so the vector has to be placed in guest memory first.
  GuestStackScratch scratch(3 * sizeof(be_f32));
  Write(scratch.as<be_f32>(), v);
  nodes::SetTask7NodeAnchorVector(id, GuestPtr<be_f32>(scratch.address()));
}

}  // namespace

// Bounds the loops over targets, because the count is stored exactly as the caller gave it: a
// count of 5 gives 3 and -1 gives 0, so the array is never overrun.
int32_t TrackTargetsInUse(const ObjectiveTrackData& data) {
  return std::clamp(data.targetCount.get(), 0, kTrackTargetCount);
}

int32_t InitialTargetStrength(int32_t id) {
  // The node's word selects its kind's table entry, and the strength comes from that entry, not
  // from the node's present state.
  const uint32_t entry = nodes::GetTask7TableEntry(nodes::GetTask7NodeWord(id));
  return entry != 0u ? GuestRecord<nodes::NodeKindEntry>(entry)->full_strength.get() : -1;
}

void InitObjectiveTrackData(uint32_t slot, int32_t waves, int32_t targets) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  const uint32_t block = ui::AllocGameMemoryZeroed(sizeof(ObjectiveTrackData), kTrackDataTag.address());
  s.handlerData = block;
  // Phase and progress are reset before the allocation is checked, so the failure path only has to
  // change the phase.
  s.phase = 0;
  s.progress = 0;
  if (block == 0u) {
    VELA_LOG("objectives", spdlog::level::err, "InitObjectiveTrackData: no {}-byte block for slot {}; the objective ends",
             sizeof(ObjectiveTrackData), s.index.get());
    // Without a block the slot goes straight to the final phase with handlerData 0. Code that
    // reads the track data must not run for such a slot.
    s.phase = kPhaseFinal;
    return;
  }
  ObjectiveTrackData& data = *GuestRecord<ObjectiveTrackData>(block);
  data.trackFlags = kTrackInitial;
  data.wave = 0;
  data.waveCount = waves;
  data.targetCount = targets;
  data.stageAtStart = flow::GetStageNumber();
  data.trackedCount = -1;
  data.fade = *math::kOne;
  data.elapsedTime = *math::kZero;
  data.savedPointCount = 0;
  // Clears all three entries, whatever the requested count, so that no entry passes for a live
  // target before it is given a node.
  for (TrackTarget& t : data.targets) {
    t.targetFlags = t.targetFlags & ~kTargetLost;
    t.nodeId = kNoTrackNode;
    t.strength = 0;
    Write(t.offset, {*math::kZero, *math::kZero, *math::kZero});
    t.height = *math::kZero;
  }
  player::PlayerGetPosition(GuestPtrTo(&data.playerPosition[0]));
  s.flags = s.flags | kSlotMarkerAlt;
}

int32_t CountTrackCandidates(GuestPtr<be_i32> pending, GuestPtr<be_i32> of_kind, int32_t kind) {
  // Both outputs are optional and are zeroed first, so an empty scan returns with defined values.
  if (pending) *pending = 0;
  if (of_kind) *of_kind = 0;
  GuestStackScratch scratch(kTrackScanCapacity * sizeof(be_i32));
  be_i32* ids = scratch.as<be_i32>();
  const int32_t n = Scan(ids);
  if (n <= 0) return 0;
  int32_t count = 0;
  for (int32_t i = 0; i < n; ++i) count += nodes::GetTask7NodeWord(ids[i]) == kind;
  if (of_kind) *of_kind = count;
  // The return value and `pending` come from this separate count, which takes no kind. Only
  // `of_kind` depends on the `kind` argument.
  return nodes::CountTask7ObjectiveNodes(pending, GuestPtr<be_i32>());
}

int32_t CollectTrackTargets(int32_t max, GuestPtr<be_i32> ids, int32_t kind) {
  GuestStackScratch scratch(kTrackScanCapacity * sizeof(be_i32));
  be_i32* listed = scratch.as<be_i32>();
  const int32_t n = Scan(listed);
  int32_t copied = 0;
  // `ids` must have room for `max` entries. Scan order is kept: with `max` 2 and matches at
  // positions 0, 3 and 5, the ids from 0 and 3 are copied and 2 is returned. Entries past the
  // returned number are left untouched.
  for (int32_t i = 0; i < n && copied < max; ++i) {
    if (nodes::GetTask7NodeWord(listed[i]) == kind) ids[copied++] = listed[i].get();
  }
  return copied;
}

void RefreshTrackTargets(ObjectiveTrackData& data, int32_t follow) {
  // While saved points remain, strengths are neither read nor carried over, and the carry flag
  // stays set for a later call.
  const bool none_pending = data.savedPointCount == 0;
  for (int32_t i = 0; i < TrackTargetsInUse(data); ++i) {
    TrackTarget& t = data.targets[i];
    if (t.nodeId == kNoTrackNode) continue;
    // A result of 0 means the node is gone. The lost bit records this for good, while the cleared
    // id makes later calls skip the target.
    if (nodes::GetTask7NodeVector(t.nodeId, GuestPtrTo(&t.nodeVector[0])) == 0) {
      t.nodeId = kNoTrackNode;
      t.targetFlags = t.targetFlags | kTargetLost;
      continue;
    }
    if (follow == 1) {
      // The sink offset is taken out before the difference is formed, so the relative position and
      // the height do not include it. Without `follow` 1 both keep their earlier values.
      t.nodeVector[2] = t.nodeVector[2] - data.sinkOffset;
      for (int k = 0; k < 3; ++k) t.relative[k] = t.nodeVector[k] - data.playerPosition[k];
      t.height = t.relative[2];
    }
    if (!none_pending) continue;
    if ((data.trackFlags & kTrackCarryDamage) != 0u) {
      // Carries earlier damage over to the node: with initial strength 100 and last known strength
      // 70 it receives 30. The strength is not read back in this pass, as that would overwrite the
      // value being carried.
      nodes::DamageTask7Node(t.nodeId, t.initialStrength - t.strength);
    } else {
      nodes::GetTask7NodeStrength(t.nodeId, GuestPtrTo(&t.strength));
    }
  }
  // Cleared after the loop and not inside it, so that every target receives its damage once.
  if (none_pending) data.trackFlags = data.trackFlags & ~kTrackCarryDamage;
}

void ReleaseTrackTargets(ObjectiveTrackData& data) {
  for (int32_t i = 0; i < TrackTargetsInUse(data); ++i) {
    const int32_t id = data.targets[i].nodeId;
    if (id < 0) continue;
    // Only the nodes are switched off; the ids stay in the block, so the targets still count as
    // live afterwards.
    nodes::SetTask7NodeEnabled(id, 0);
    nodes::UpdateTask7NodeFlags(id, 0);
  }
}

int32_t FadeTrackTargets(ObjectiveTrackData& data) {
  if (object_pool::IsTask11ValueNear() != 0u) {
    const float unit = *math::kOne;
    const int32_t n = tasks::ScaleByFrameFactorToInt(unit);
    // With n = 4 the fade drops by 0.25 a pass and goes from 1 to 0 in four passes. The lower
    // bound stops it from going negative.
    data.fade = std::max(data.fade - unit / static_cast<float>(n), float{*math::kZero});
    for (int32_t i = 0; i < TrackTargetsInUse(data); ++i) {
      if (Live(data.targets[i])) nodes::SetTask7NodeModelLevel(data.targets[i].nodeId, data.fade);
    }
  }
  // Tested even when no step was taken: a held fade returns 0, and a completed one returns 1 on
  // every further call.
  if (data.fade > *math::kZero) return 0;
  data.trackFlags = data.trackFlags & ~kTrackFading;
  return 1;
}

// Changes only the stored offsets and does not move the nodes. The slot must have its track data,
// since the block is used without a test.
void UpdateTrackTargets(uint32_t slot, const TrackPlacementTable& table) {
  ObjectiveTrackData& data = *GuestRecord<ObjectiveTrackData>(GuestRecord<ObjectiveSlot>(slot)->handlerData);
  GuestStackScratch scratch(6 * sizeof(be_f32));
  be_f32* words = scratch.as<be_f32>();
  figures::GetBrmvPointPosition(0, math::Vec3Ptr(scratch.address()));
  player::PlayerGetScaledBodyOffset(GuestPtr<be_f32>(scratch.address() + 3 * sizeof(be_f32)));
  Vec3 ref = Read(words);
  Vec3 m = Read(words + 3);
  // The body offset supplies only x and y; its z is replaced by the player's scalar B.
  m = {m.x * table.scale[0], m.y * table.scale[1], player::PlayerGetScalarB() * table.scale[2]};
  if (player::PlayerGetStatusFlag() != 0u) {
    m.x *= table.statusScale;
    m.y *= table.statusScale;
    m.z = *math::kZero;
  }
  const TrackTarget* nearest = nullptr;
  for (int32_t i = 0; i < TrackTargetsInUse(data); ++i) {
    const TrackTarget& t = data.targets[i];
    // The nearest target is the one with the smallest z, and it alone sets the limit handling for
    // the whole group.
    if (Live(t) && (nearest == nullptr || t.nodeVector[2] < nearest->nodeVector[2])) nearest = &t;
  }
  if (nearest == nullptr) return;
  const float z = nearest->nodeVector[2];
  const float near_limit = *kTrackNearLimit;
  float lift = *math::kZero;
  if (z >= near_limit) {
    data.trackFlags = data.trackFlags | kTrackNearLimitPassed;
    // Zero or negative: if the nearest target is 5 past the limit, every target is moved back by
    // 5, which keeps their spacing.
    lift = near_limit - z;
  } else {
    // The factor shrinks as the nearest target approaches the limit, down to a fixed minimum. It
    // damps only a negative m.z and a positive ref.z, the two terms that raise the offset's z
    // below; movement the other way keeps its full speed.
    const float k = std::clamp(std::fabs(z - near_limit) * *kTrackApproachFactor, float{*kTrackBandScale},
                               float{*math::kOne});
    if (m.z < *math::kZero) m.z *= k;
    if (ref.z > *math::kZero) ref.z *= k;
  }
  // The flag is set only from the near limit on and cleared only below the far limit. A z that
  // does neither leaves it as it was, so it has to live in the block between passes.
  if (z < *kTrackFarLimit) data.trackFlags = data.trackFlags & ~kTrackNearLimitPassed;
  const bool wraps = std::fabs(table.wrapLimit) >= *kTrackWrapThreshold;
  for (int32_t i = 0; i < TrackTargetsInUse(data); ++i) {
    TrackTarget& t = data.targets[i];
    if (!Live(t)) continue;
    Vec3 o = Read(t.offset);
    o = {o.x - m.x + ref.x, o.y - m.y + ref.y, o.z - m.z + ref.z + lift};
    if (wraps) {
      // At most one step is added per pass. With a limit of 100 and a step of -200, an offset of
      // 110 becomes -90.
      if (o.z > table.wrapLimit) o.z += table.wrapStep;
    } else if ((data.trackFlags & kTrackNearLimitPassed) != 0u) {
      // Without wrapping the step acts as a steady shift instead, subtracted on each pass while
      // the flag is set.
      o.z -= table.wrapStep;
    }
    Write(t.offset, o);
  }
}

void PlaceTrackTargets(ObjectiveTrackData& data, const TrackPlacementTable& table) {
  // Uses the stage stored at init, so a later stage change does not switch the way of placing.
  const bool anchored = flow::GetStageTableFlag(data.stageAtStart) == 0u;
  for (int32_t i = 0; i < TrackTargetsInUse(data); ++i) {
    TrackTarget& t = data.targets[i];
    if (!Live(t)) continue;
    const float a = t.height * table.heightScale;
    const float zero = *math::kZero;
    // Replaces whatever offset UpdateTrackTargets has built up. When anchored, height 10, scale
    // 0.5 and base 20 give z = 25.
    Write(t.offset, {zero, zero, anchored ? a + table.heightBase : zero});
    SetAnchor(t.nodeId, Read(t.offset));
    // Otherwise the anchor is zero and the height picks a point on the node's path: with the same
    // height and scale, a lift of 3 and a player z of 100 it seeks 108.
    if (!anchored) nodes::SeekTask7NodePath(t.nodeId, a + table.heightLift + data.playerPosition[2]);
  }
}

int32_t CountTrackTargetsInView(const ObjectiveTrackData& data) {
  // std::fma rounds once, so a separate multiply and add could differ in the last bit and move the
  // edge of the band.
  const float band = std::fabs(std::fma(score::GetViewWidth(), float{*kTrackBandScale}, float{*kTrackBandBase}));
  GuestStackScratch scratch(6 * sizeof(be_f32));
  const GuestPtr<be_f32> vector(scratch.address());
  const GuestPtr<be_f32> b(scratch.address() + 3 * sizeof(be_f32));
  int32_t count = 0;
  for (int32_t i = 0; i < TrackTargetsInUse(data); ++i) {
    const int32_t id = data.targets[i].nodeId;
    if (id < 0) continue;
    nodes::GetTask7NodeVector(id, vector);
    nodes::GetTask7NodeAngles(id, b);
    const float bx = b[0];
    const float bz = b[2];
    // All three bounds are strict. The upper depth limit is compared with bz as read, the floor
    // with bz less the sink offset: for bz 12 and an offset of 5 the values tested are 12 and 7.
    count += std::fabs(bx) < band && bz < *kTrackDepthLimit && bz - data.sinkOffset > *kTrackDepthFloor;
  }
  return count;
}

}  // namespace korvend::objectives
