/*
 * Recounts the nodes at the end of a frame and derives the manager's status bits from the counts.
 * FinishNodeFrame saves the old active count, takes the census, sets the bits, and only then lets
 * ClearanceComment compare old with new and SweepAndListLocks remove retired nodes. A node pending
 * removal but still in use is thus counted one last time in the frame that sweeps it.
 */
#include "game/nodes/node_census.h"

#include "game/camera/effects/overlay_effect_calls.h"
#include "game/flow/game_state.h"
#include "game/math/random_numbers.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_kinds.h"
#include "game/objectives/objective_slot_queries.h"
#include "game/player/player_record_queries.h"

namespace korvend::nodes {
namespace {

constexpr uint32_t kShownOnScreen = 0x80000000;

struct Census {
  int total = 0;
  int active = 0;
  int exempt = 0;
  int required = 0;
  int children = 0;
  int hud_a = 0;
  int hud_b = 0;
};

void CountActive(Census& c, const Task7Node& n, bool status_flag) {
  const uint32_t f = n.flags;
  ++c.active;
  if ((f & kNodeRequired) != 0u) ++c.required;
  if ((f & 0x00040000u) != 0u) ++c.exempt;
  if ((f & kNodeLocked) != 0u) ++c.hud_b;
  // Carrying nodes are left out. While the player's status flag is set, a node that is neither
  // locked nor shown on screen is left out too; either of those is enough to count it.
  if ((f & kNodeCarrying) == 0u &&
      !(status_flag && (f & kNodeLocked) == 0u && (n.visibility_flags & kShownOnScreen) == 0u)) {
    ++c.hud_a;
  }
}

void ClearanceComment(NodeManagerWork& w, int previous_active) {
  if ((w.manager_flags & kNoBlockers) != 0u || flow::GetStageTableFlag(flow::GetStageNumber()) != 0u) return;
  // Passes only in the frame where the active count drops to zero: 3 to 0 qualifies, 0 to 0 does
  // not.
  if (w.active_node_count > 0 || previous_active <= 0) return;
  w.cleared_comment_countdown = w.cleared_comment_countdown - 1;
  if (w.cleared_comment_countdown > 0) return;
  // Half the time nothing is shown, yet the countdown goes back to 2 either way, so the next
  // chance comes at the second clearance from here.
  if ((math::RandomInt() & 1) == 0) {
    camera::StartOverlayEffectRandomC(0x5501330D, 0x5501330E, 0x5501330F, 0x55013310);
  }
  w.cleared_comment_countdown = 2;
}

void SweepAndListLocks(NodeManagerWork& w) {
  ForEachNode(w.container, [&](Task7Node& n) {
    if ((n.flags & kNodeRemovalPending) == 0u) return;
    n.flags = n.flags & ~kNodeInUse;
    RemoveNodeElement(w.container, ElementOf(n));
  });
  // Listed after the sweep, so no swept node appears. Entries from locked_node_count on keep older
  // addresses, and a reader must stop at the count.
  int32_t count = 0;
  ForEachNode(w.container, [&](Task7Node& n) {
    if (count < kLockedNodeListSize && (n.flags & kNodeLocked) != 0u) {
      w.locked_node_list[count] = GuestPtrTo(&n).address();
      ++count;
    }
  });
  w.locked_node_count = count;
}

}  // namespace

void TakeNodeCensus(NodeManagerWork& w) {
  Census c;
  const bool slot_active = objectives::AnyObjectiveSlotActive() != 0u;
  const bool status_flag = player::PlayerGetStatusFlag() != 0u;
  ForEachNode(w.container, [&](Task7Node& n) {
    if ((n.flags & kNodeInUse) == 0u) return;
    // Frame-relative nodes enter no count at all unless an objective slot is active.
    if (!slot_active && (n.flags & kNodeFrameRelative) != 0u) return;
    ++c.total;
    if (n.kind == kNodeChildKind) ++c.children;
    if ((n.flags & kNodeActive) != 0u) CountActive(c, n, status_flag);
  });
  w.total_node_count = static_cast<int16_t>(c.total);
  w.active_node_count = static_cast<int16_t>(c.active);
  w.active_exempt_count = static_cast<int16_t>(c.exempt);
  // Required nodes are counted only once active, so one still waiting blocks. Ten nodes with two
  // children and three active required ones leave five.
  w.blocking_node_count = static_cast<int16_t>(c.total - c.children - c.required);
  w.active_required_count = static_cast<int16_t>(c.required);
  w.child_node_count = static_cast<int16_t>(c.children);
  w.hud_count_a = static_cast<int16_t>(c.hud_a);
  w.hud_count_b = static_cast<int16_t>(c.hud_b);
}

void FinishNodeFrame(NodeManagerWork& w) {
  // Must be read before the census overwrites the field.
  const int previous_active = w.active_node_count;
  w.manager_flags = w.manager_flags & ~(kNoBlockers | kScriptComplete);
  TakeNodeCensus(w);
  uint32_t flags = w.manager_flags;
  if ((flags & kRecordSpawned) == 0u || w.blocking_node_count <= 0) flags |= kNoBlockers;
  // Active nodes may remain as long as the exempt ones account for them: 2 active with 2 exempt
  // passes, 3 with 2 does not. The hold flag stops only this route, as force-complete is tested
  // apart from it.
  const bool done = (flags & kNoBlockers) != 0u && (flags & kScriptEndReached) != 0u &&
                    w.active_node_count <= w.active_exempt_count && (flags & kHoldCompletion) == 0u;
  if ((flags & kForceComplete) != 0u || done) flags |= kScriptComplete;
  w.manager_flags = flags;
  ClearanceComment(w, previous_active);
  SweepAndListLocks(w);
}

}  // namespace korvend::nodes
