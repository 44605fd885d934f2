#pragma once
// The node manager's data file, as far as the start-up load task needs it.
//
// Built only as far as today's callers need: the node manager and its data
// file do not exist yet, so the completion runs as soon as the load starts;
// whoever holds the load clears the ready byte again.

#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::play {

extern GuestGlobal<uint8_t> gNodeDataReady;

// Submits the data load; its completion sets the ready byte.
void AcquireNodeData();
uint8_t IsNodeDataLoaded();

}  // namespace korvend::play
