#pragma once
// The per-frame driver of a player-relative node (placement descriptor
// flag 0x4000): its hidden time, set-up, phase triggers and motion, the
// screen marker and arrow, the near-zone and player clearance, the motion
// clocks, projection and transform, the attack timer and the call-outs.

#include "game/nodes/node_records.h"

#include <cstdint>

namespace korvend::nodes {

// 1 keeps the node, 0 retires it.
uint32_t UpdatePlayerRelativeNode(Task7Node& node);
// Climb, dive and free flight by the motion age, the height and the form.
void ApplyMotionPhaseTriggers(Task7Node& node);
// Sets up sceneObjectD (marker, named by the form) and sceneObjectE (the
// arrow with its animations) on model 0x00020000.
void SetUpNodeScreenMarker(Task7Node& node);
// 1 when the node's lead point is in front of the view and inside the
// half-angle share of the screen in both directions.
uint32_t IsNodeLeadPointOnScreen(Task7Node& node);

}  // namespace korvend::nodes
