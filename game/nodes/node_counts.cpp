/*
 * Answers read-only questions about task 7's work area. Each call looks the work up again through
 * FindTask7 and keeps no pointer between calls, so the task may come and go. The stored counters
 * and the ratio are read straight from the work's fields, while the node totals are worked out by
 * a walk over the linked list.
 */
#include "game/nodes/node_counts.h"

#include "game/math/image_constants_math.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_lookup.h"

namespace korvend::nodes {
namespace {

// The cast to int16_t keeps the sign when the field widens, so a stored 0xFFFF comes back as -1
// and not 65535.
int32_t Count(be_i16 NodeManagerWork::*field) {
  const NodeManagerWork* w = FindTask7();
  return w != nullptr ? static_cast<int16_t>(w->*field) : 0;
}

void Store(GuestPtr<be_i32> out, int32_t value) {
  if (out) *out = value;
}

}  // namespace

int32_t GetTask7PlayerDestroyedCount() { return Count(&NodeManagerWork::player_destroyed_count); }
int32_t GetTask7DestroyedCount() { return Count(&NodeManagerWork::destroyed_count); }
int32_t GetTask7HudCountA() { return Count(&NodeManagerWork::hud_count_a); }
int32_t GetTask7HudCountB() { return Count(&NodeManagerWork::hud_count_b); }
int32_t GetTask7DestroyedUntalliedCount() { return Count(&NodeManagerWork::untallied_destroyed_count); }
int32_t GetTask7PlayerDestroyedFlaggedCount() { return Count(&NodeManagerWork::player_flagged_destroyed_count); }
int32_t GetTask7DestroyedFlaggedCount() { return Count(&NodeManagerWork::flagged_destroyed_count); }

float GetTask7RatioValue() {
  const NodeManagerWork* w = FindTask7();
  return w != nullptr ? static_cast<float>(w->ratio_value) : static_cast<float>(*math::kOne);
}

int32_t CountTask7ObjectiveNodes(GuestPtr<be_i32> out_other, GuestPtr<be_i32> out_objective) {
  const NodeManagerWork* w = FindTask7();
  if (w == nullptr) {
    Store(out_other, 0);
    Store(out_objective, 0);
    return 1;
  }
  int32_t objective = 0;
  int32_t other = 0;
  ForEachNode(w->container, [&](Task7Node& n) {
    // A node that isn't scoring is in neither total; a scoring node without a descriptor counts as
    // other.
    if ((n.flags & kNodeScoring) == 0u) return;
    const bool is_objective =
        n.descriptor != 0u && (GuestRecord<NodeDescriptor>(n.descriptor)->flags & kDescriptorObjective) != 0u;
    ++(is_objective ? objective : other);
  });
  Store(out_objective, objective);
  Store(out_other, other);
  return (w->manager_flags & kScriptEndReached) != 0u ? 1 : 0;
}

}  // namespace korvend::nodes
