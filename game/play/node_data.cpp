/*
 * A single byte records the load: acquiring sets it, the query returns it.
 */
#include "game/play/node_data.h"

namespace korvend::play {

GuestGlobal<uint8_t> gNodeDataReady{"NodeDataReady"};

void AcquireNodeData() { *gNodeDataReady = 1; }

uint8_t IsNodeDataLoaded() { return *gNodeDataReady; }

}  // namespace korvend::play
