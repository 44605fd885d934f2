#include "game/nodes/node_transform.h"

#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/fma_clones.h"
#include "game/math/matrix_steps.h"
#include "game/math/sin_cos_series.h"
#include "game/math/vector_helpers.h"
#include "game/nodes/descriptor_set_up.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_manager_task.h"
#include "game/player/player_records.h"
#include "game/scene/model_view_level.h"
#include "generated/default/guest_pointer.h"

#include <algorithm>
#include <cmath>

namespace korvend::nodes {
namespace {

constexpr uint32_t kMotionSecondScale = 0x00800000;
constexpr int32_t kMarkerKind = 35;

// The distance to the current player's position, read where it lies.
float DistanceToPlayer(Task7Node& n) {
  return math::Vec3Distance(GuestPtrTo(&n.position[0]), GuestPtrTo(&player::CurrentPlayerRecord()->position[0]));
}

// Kinds 16 to 18 and 27 on stages 9 and 16; the scale as it was elsewhere.
float KindRuleScale(int32_t kind, float scale) {
  const NodeManagerWork* work = LiveNodeManagerWork();
  const int32_t stage = work != nullptr ? work->stage_number.get() : -1;
  if (stage != 9 && stage != 16) return scale;
  if (kind == 16) return *kNodeModelScaleA * *kNodeKindScaleM;
  if (kind == 17 || kind == 18) return scale * *kNodeKindScaleM;
  if (kind == 27 && stage == 9) return *kNodeKind27Scale;
  return scale;
}

float GrowInFactor(const Task7Node& n, const NodeDescriptor& d) {
  const float base = *math::kZero;
  if (!(n.countdown > base) || d.countdown <= 0) return *math::kOne;
  const float q = *math::kOne - n.countdown / static_cast<float>(d.countdown.get());
  return q >= base ? q : base;
}

// The base matrix translated to the node, turned by its aim (y, x) and its
// rotations (z, y, x; a tracked node y, x, z and the model scale), then the
// display scale: the builders' steps row by row in registers (each step
// changes a row from that row alone), so the bits are the steps' one after
// another, stored once.
KORVEND_FMA_CLONES void BuildWorldMatrix(Task7Node& n, const NodeDescriptor& d) {
  const be_f32* base = kNodeBaseMatrix->data();
  const float px = n.position[0], py = n.position[1], pz = n.position[2];
  const math::SinCosValues aim_y = math::SinCosOfAngle(n.extra_rotation[1]);
  const math::SinCosValues aim_x = math::SinCosOfAngle(n.extra_rotation[0]);
  const bool tracked = (d.flags & kDescriptorTracked) != 0u;
  const math::SinCosValues turn_z = math::SinCosOfAngle(n.rotation[2]);
  const math::SinCosValues turn_y = math::SinCosOfAngle(n.rotation[1]);
  const math::SinCosValues turn_x = math::SinCosOfAngle(n.rotation[0]);
  const float model = (n.motion_block.motion_flags & kMotionSecondScale) != 0u ? *kNodeModelScaleB : *kNodeModelScaleA;
  const float factor = n.display_scale;
  for (int r = 0; r < 4; ++r) {
    float c0 = base[4 * r + 0], c1 = base[4 * r + 1], c2 = base[4 * r + 2], c3 = base[4 * r + 3];
    c3 = c3 + math::matrix_steps::TranslateRowSum(r, c0, c1, c2, px, py, pz);
    math::matrix_steps::RotateRowY(c0, c2, aim_y.sin, aim_y.cos);
    math::matrix_steps::RotateRowXZ(c1, c2, aim_x.sin, aim_x.cos);
    if (!tracked) {
      math::matrix_steps::RotateRowXZ(c0, c1, turn_z.sin, turn_z.cos);
      math::matrix_steps::RotateRowY(c0, c2, turn_y.sin, turn_y.cos);
      math::matrix_steps::RotateRowXZ(c1, c2, turn_x.sin, turn_x.cos);
    } else {
      math::matrix_steps::RotateRowY(c0, c2, turn_y.sin, turn_y.cos);
      math::matrix_steps::RotateRowXZ(c1, c2, turn_x.sin, turn_x.cos);
      math::matrix_steps::RotateRowXZ(c0, c1, turn_z.sin, turn_z.cos);
      if (r < 3) {
        c0 = c0 * model;
        c1 = c1 * model;
        c2 = c2 * model;
      }
    }
    if (r < 3) {
      c0 = c0 * factor;
      c1 = c1 * factor;
      c2 = c2 * factor;
    }
    n.world_matrix[4 * r + 0] = c0;
    n.world_matrix[4 * r + 1] = c1;
    n.world_matrix[4 * r + 2] = c2;
    n.world_matrix[4 * r + 3] = c3;
  }
}

}  // namespace

KORVEND_FMA_CLONES float StageFadeFactor(const StageFadeEntry* e, float d) {
  int32_t i = 0;
  while (i < kStageFadeEntryCount && e[i].distance < d) ++i;
  const int32_t j = std::clamp(i - 1, 0, kStageFadeEntryCount - 1);
  if (j == kStageFadeEntryCount - 1) return e[j].factor;
  const float span = e[j + 1].distance - e[j].distance;
  // A zero span would divide by zero: two entries at one distance share the
  // lower one's factor, as a decreasing pair does.
  if (!(span > *math::kZero)) return e[j].factor;
  const float t = (d - e[j].distance) / span;
  return std::fmaf(t, e[j + 1].factor - e[j].factor, e[j].factor);
}

const StageFadeEntry* GetStageFadeEntry(int32_t index) {
  const int32_t stage = std::clamp(flow::GetStageNumber(), 0, kNodeStageCount - 1);
  const uint32_t table = StageFadeTable->stages[static_cast<size_t>(stage)];
  if (table == 0u) return nullptr;
  return GuestRecord<StageFadeEntry>(table) + std::clamp(index, 0, kStageFadeEntryCount - 1);
}

void UpdateNodeTransform(Task7Node& node) {
  const NodeDescriptor& d = *GuestRecord<NodeDescriptor>(node.descriptor);
  float scale = *math::kOne;
  if ((node.flags & kNodeDistanceFade) != 0u && node.screen_position[2] < *math::kZero) {
    // A stage without a fade table shows its nodes unfaded.
    const StageFadeEntry* entries = GetStageFadeEntry(0);
    if (entries != nullptr) scale = StageFadeFactor(entries, DistanceToPlayer(node)) * scale;
  } else {
    scale = KindRuleScale(node.kind, scale);
  }
  if (node.kind == kMarkerKind) scale = scale * *kNodeKind35Factor;
  node.display_scale = scale;
  const int32_t type = GuestRecord<NodeKindEntry>(node.kind_entry)->model_type;
  const GuestPtr<be_f32> display_scale = GuestPtrTo(&node.display_scale);
  node.detail_level = scene::ComputeModelViewScale(type, GuestPtrTo(&node.position[0]), 0u, display_scale, scale);
  const bool grows = flow::GetStageTableFlag(flow::GetStageNumber()) == 0u ||
                     (d.flags & (kDescriptorScreenSpace | kDescriptorPlayerRelative)) != 0u;
  if (grows) node.display_scale = node.display_scale * GrowInFactor(node, d);
  BuildWorldMatrix(node, d);
  node.flags = node.flags | kNodeTransformBuilt;
}

}  // namespace korvend::nodes
