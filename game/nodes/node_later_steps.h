#pragma once
// The per-node steps of the node pass that later work fills in: hits, the
// per-node update, the event list, the child arming, the lock-on, the model
// instance update, the screen markers, the off-view finish of aimed nodes
// and the drawing.
//
// Built only as far as the pass needs: each does nothing, and the per-node
// update keeps every node (1), so no node leaves play by itself yet.

#include "game/nodes/node_records.h"

#include <cstdint>

namespace korvend::nodes {

void ApplyNodeHits(Task7Node& node);
void FinishAimedNodeOffView(Task7Node& node);
void UpdateNodeLock(Task7Node& node);
void RunNodeEventList(Task7Node& node);
// Low byte 0 retires the node.
uint32_t UpdateNode(Task7Node& node);
void UpdateNodeModelInstance(Task7Node& node);
void ArmChildNodes(Task7Node& node);
void UpdateNodeScreenMarkers(Task7Node& node);
// 0x821BAE90: a node of the draw pass (its record's address).
void DrawNode(uint32_t node);

}  // namespace korvend::nodes
