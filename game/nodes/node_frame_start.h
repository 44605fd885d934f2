#pragma once
// The node manager's frame start: the work area's copies of the player's
// values, the view matrix of the frame and its inverse (the placement
// matrix), and the ratio that scales lateral offsets, driven by the
// player's third scalar through two band times.

#include "game/nodes/node_manager_work.h"

namespace korvend::nodes {

void BeginNodeFrame(NodeManagerWork& work);
// viewMatrix = the view base matrix translated by minus the current view's
// position (the base value without a view); placementMatrix its inverse.
void BuildNodeViewMatrices(NodeManagerWork& work);

}  // namespace korvend::nodes
