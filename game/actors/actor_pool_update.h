#pragma once
// Task 22's pass: the stage frame published as effect frame 1, then every
// node run in index order; and the release of a node.

#include <cstdint>

namespace korvend::actors {

void ActorPoolUpdate(uint32_t work);
// One node's pass (nothing for a free node).
void UpdateActorNode(uint32_t work, uint32_t node);
// 1 when the node was freed; 0 when it was kept (now held), was held
// already, or was not in use (then nothing changes).
int32_t ReleaseActorNode(uint32_t work, uint32_t node);
// The node's detail level from its view depth: -1 behind the camera plane,
// else 0, 1 or 2 by the depths and the variant's sprites.
int32_t SelectActorDetailLevel(uint32_t node);

}  // namespace korvend::actors
