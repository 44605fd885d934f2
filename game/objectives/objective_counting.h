#pragma once
// The running total kinds 6 and 8 keep: the rises of a node-manager counter
// and of the peer's count since the last pass. A fall adds nothing, and the
// next rise counts from the lower value.

#include "generated/default/be.h"

#include <cstdint>

namespace korvend::objectives {

// The peer's count: bits 24..30 of its status word.
inline int32_t PeerCountOf(uint32_t status) { return static_cast<int32_t>((status >> 24) & 0x7Fu); }

struct RunningCount {
  be_i32& accumulated;
  be_i32& lastCounter;
  be_i32& lastPeerCount;
};

// Adds the rises of `counter` and `peer_count` and remembers both; the new
// accumulated total.
inline int32_t AddCountRises(const RunningCount& c, int32_t counter, int32_t peer_count) {
  int32_t acc = c.accumulated;
  if (counter > c.lastCounter) acc += counter - c.lastCounter;
  if (c.lastPeerCount < peer_count) acc += peer_count - c.lastPeerCount;
  c.lastPeerCount = peer_count;
  c.accumulated = acc;
  c.lastCounter = counter;
  return acc;
}

}  // namespace korvend::objectives
