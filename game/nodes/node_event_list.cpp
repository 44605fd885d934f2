/*
 * Runs the events of a node's list that have come due since the last call. RunNodeEventList picks
 * the node's clock, then hands each due event to Act, which changes the node directly or leaves
 * values in a Walk for later events of the same call. A launch event uses up the two launch
 * values, and the objective starts only after the loop. The cursor kept in the node stops an event
 * from acting twice.
 */
#include "game/nodes/node_event_list.h"

#include "game/camera/state/option_forwards.h"
#include "game/math/image_constants_math.h"
#include "game/nodes/image_constants_node_launches.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_model_launch.h"
#include "game/objectives/objective_slot_life_cycle.h"
#include "game/settings/option_predicates.h"

#include <bit>

namespace korvend::nodes {
namespace {

constexpr int32_t kListEnd = -1;
constexpr int32_t kNoObjective = -1;
constexpr int32_t kLaunchKinds[4] = {6, 10, 11, 12};
constexpr uint32_t kLevelGateField = 0x1F0000;
constexpr uint32_t kLaunchModeField = 0xFFFF;
constexpr int32_t kLevelGateShift = 16;

// What one walk carries from event to event.
struct Walk {
  float value_c;
  float value_d;
  int32_t gate;
  int32_t objective_key;
  float objective_value;
};

float NodeTime(const Task7Node& n) {
  const bool released = (n.flags & kNodeVectorRequired) != 0u && (n.flags & kNodeNoVectorQuery) == 0u;
  float t = released ? n.post_release_timer : n.age;
  const float zero = *math::kZero;
  // in_range_time is taken off the clock: age 5 with 2 in range gives 3, and age 1 gives 0 rather
  // than a negative time.
  if (n.in_range_time > zero) {
    t = t - n.in_range_time;
    if (t < zero) t = zero;
  }
  return t;
}

int32_t LevelGate() {
  const int32_t shift = camera::GetConfiguredLevel() + kLevelGateShift;
  // Level 2 gives 1 << 18, or 0x40000, so Launch() lets gate 0x20000 through and skips 0x80000. A
  // shift outside 0 to 31 would be undefined; the 0 used instead skips every gated launch.
  return shift >= 0 && shift <= 31 ? static_cast<int32_t>(1u << shift) : 0;
}

void Toggle(Task7Node& n, uint32_t flag) { n.flags = n.flags ^ flag; }

void Launch(Task7Node& n, int32_t type, uint32_t p, Walk& w) {
  const int32_t gate = static_cast<int32_t>(p & kLevelGateField);
  const bool skipped = (n.flags & kNodeStepsSuppressed) != 0u || (gate != 0 && gate > w.gate);
  if (!skipped) {
    LaunchActorFromModelPoint(n, kLaunchKinds[type], static_cast<int32_t>(p & kLaunchModeField), w.value_c,
                              w.value_d);
  }
  // Cleared even when the launch was skipped, so values meant for it can't reach the next one.
  w.value_c = w.value_d = *math::kZero;
}

void TogglePathSpawner(Task7Node& n, uint32_t p) {
  const int32_t kind = n.kind;
  if (settings::OptionByteNineFromThree() != 0u && kind >= 22 && kind <= 24) return;
  // From off, parameter 5 switches the spawner on in state 5; a second 5 switches it off, while a
  // 6 leaves it on in state 6.
  if ((n.flags & kNodeLoopingSpawner) == 0u) {
    n.flags = n.flags | kNodeLoopingSpawner;
  } else if (static_cast<uint32_t>(n.behaviour_state.get()) == p) {
    n.flags = n.flags & ~kNodeLoopingSpawner;
  }
  n.behaviour_state = static_cast<int32_t>(p & kLaunchModeField);
}

void Act(Task7Node& n, const NodeEvent& e, Walk& w) {
  const uint32_t p = e.parameter;
  const float as_float = std::bit_cast<float>(p);
  switch (e.type) {
    case 0: case 1: case 2: case 3: Launch(n, e.type, p, w); return;
    case 4: TogglePathSpawner(n, p); return;
    case 5: Toggle(n, kNodeFireTimer); return;
    case 6: Toggle(n, kNodeAimsAtReference); return;
    case 7: n.part_pitch = as_float * *kNodeLaunchAngleFactor; return;
    case 8: n.part_yaw = as_float * *kNodeLaunchAngleFactor; return;
    case 9: w.value_c = as_float; return;
    case 10: w.value_d = as_float; return;
    case 11: n.trigger_range = as_float; return;
    case 12: Toggle(n, kNodeLinkDamage); return;
    case 13: n.chain_object_scale = as_float; return;
    case 14: w.objective_key = static_cast<int32_t>(p); return;
    case 15: w.objective_value = static_cast<float>(static_cast<int32_t>(p)); return;
    default: return;
  }
}

}  // namespace

void RunNodeEventList(Task7Node& node) {
  uint32_t cursor = node.event_cursor;
  if (cursor == 0u) return;
  const float t = NodeTime(node);
  Walk w{*math::kZero, *math::kZero, LevelGate(), kNoObjective, *kNodeMuzzleAxis};
  const NodeEvent* e = GuestRecord<NodeEvent>(cursor);
  // An event at exactly t is due. The first later one stops the walk: with times 1, 4 and 2 at t =
  // 3 only the first acts, and the third waits for t = 4. The cursor stays on the end marker, so
  // further calls find nothing to do.
  while (e->type != kListEnd && !(e->time > t)) {
    Act(node, *e, w);
    cursor += sizeof(NodeEvent);
    e = GuestRecord<NodeEvent>(cursor);
  }
  node.event_cursor = cursor;
  if (w.objective_key != kNoObjective) objectives::StartObjectiveSlot(w.objective_key, w.objective_value);
}

}  // namespace korvend::nodes
