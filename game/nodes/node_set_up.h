#pragma once
// The stage events' resets of the node state registry of the live task 7.

#include <cstdint>

namespace korvend::nodes {

// Forgets the destruction marks of `stage`'s layout: the work area's script
// entry and stage number are swapped for the stage's while the reset runs,
// then put back. 1 when done; 0 without task 7 or a script table entry.
uint8_t SetUpNodesForStage(int32_t stage);
// With now non-zero forgets the marks of the current layout at once; with 0
// leaves that to the spawn script's next reset (`stateResetPending`).
// Nothing without task 7.
void RequestNodeSetUp(int32_t now);

}  // namespace korvend::nodes
