#pragma once
// The motion step most moving kinds share, and the plain move handler.

#include "game/actors/actor_records.h"

#include <cstdint>

namespace korvend::actors {

// Speed towards its maximum (never pulled down), the derived vectors, the
// distance and position by one time step, the local matrix
// IdentityMatrix x T x Rz x Ry x Rx x Rz(roll), then the world copies.
void AdvanceActorMotion(uint32_t node);
// Only the local matrix IdentityMatrix x T(position) x Rz x Ry x Rx x
// Rz(roll), from the node's angles.
void RebuildActorLocalMatrix(ActorNode& n);
// Kind update handler: a held node only has its world copies refreshed.
void UpdateHandlerMove(uint32_t node);

}  // namespace korvend::actors
