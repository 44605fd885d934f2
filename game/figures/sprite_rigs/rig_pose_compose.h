#pragma once
// The composition of a pose entry's two players into its node matrices:
// both players step and solve their rigs, player A gives the base skeleton
// and its root, player B an overlay re-rooted onto A's root; the 23 node
// matrices and the root vectors land in figure space (the matrix-stack top,
// the figure transform) and in placement space (the entry's placement).

#include <cstdint>

namespace korvend::figures {

// The stack depth is the same on return. An entry whose player has no rig,
// or whose skeleton selector the tables do not hold, is left as it is (its
// pose not ready; logged once).
void ComposeRigPose(int32_t entry);

}  // namespace korvend::figures
