#pragma once
// The release of every node of the live task 7, as the stage events' quit
// path asks for it.
//
// Built only as far as that caller needs: task 7 holds no node list yet, so
// there is nothing to release; the calls are counted.

#include <cstdint>

namespace korvend::nodes {

void ReleaseAllNodes();
uint32_t NodeReleaseCount();
void ClearNodeReleaseCount();

}  // namespace korvend::nodes
