#pragma once
// The composition of a pose entry's two players into its node matrices.
//
// Built only as far as the figure update needs: the composition does not
// exist yet, so no player is stepped and no entry becomes ready (logged
// once); a figure keeps its root vectors and is not drawn.

#include <cstdint>

namespace korvend::figures {

void ComposeRigPose(int32_t entry);

}  // namespace korvend::figures
