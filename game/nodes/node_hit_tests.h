#pragma once
// The four ways a node is hit in a frame, run in this order by the damage
// step on nodes whose transform was built: chain objects of the 'SKWV'
// task, the actor pool's shots, the node it is linked to, and the node
// state registry. Each adds to `hit_amount` (the link test replaces it) and
// names the hitter.

#include "game/nodes/node_records.h"

#include <cstdint>

namespace korvend::nodes {

void CheckNodeChainHits(Task7Node& node);
void CheckNodeShotHits(Task7Node& node);
// The first shot in the pool's order that touches the node: its damage (0
// when none hit); the shot and the node are marked.
int32_t FindShotHitOnNode(Task7Node& node);
void CheckNodeLinkHit(Task7Node& node);
void CheckNodeRegisteredKill(Task7Node& node);
// The newest actor of the pool's shot kinds (mask 3), 0 for none; the walk
// goes on with FindActorByMask and the same mask.
inline constexpr uint32_t kShotActorMask = 3;
uint32_t FirstShotActor();
// The last node in list order whose `link_target_id` is key; null without a
// live task 7 or a match.
Task7Node* FindNodeByLinkKey(int32_t key);

}  // namespace korvend::nodes
