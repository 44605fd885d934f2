#pragma once
// The motion step most moving kinds share, and the plain move handler.

#include <cstdint>

namespace korvend::actors {

// Speed towards its maximum (never pulled down), the derived vectors, the
// distance and position by one time step, the local matrix
// IdentityMatrix x T x Rz x Ry x Rx x Rz(roll), then the world copies.
void AdvanceActorMotion(uint32_t node);
// Kind update handler: a held node only has its world copies refreshed.
void UpdateHandlerMove(uint32_t node);

}  // namespace korvend::actors
