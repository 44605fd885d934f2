#pragma once
// Which nodes of each instance record may carry a particle, kept beside the
// records so that a pass over a record's nodes in order looks only at those.
// The marks may name more nodes than carry one (a node emptied by a write of
// its own, or a block nobody has set up yet), never fewer: only the emission
// gives a node a particle, and it marks the node first. A pass still checks
// each node it is given.

#include <cstdint>

namespace korvend::effects {

// The record block was made afresh: any node may carry anything.
void ForgetInstanceNodeMarks();
// Every node of every record carries none (the records were set up).
void ClearInstanceNodeMarks();
// Node `k` of record `index` may carry a particle, or carries none.
void MarkInstanceNode(int32_t index, int32_t k);
void UnmarkInstanceNode(int32_t index, int32_t k);

// Calls visit(k) for the marked nodes of record `index`, lowest first. The
// marks of nodes not yet reached may change on the way.
template <typename Visit>
void ForEachMarkedInstanceNode(int32_t index, Visit&& visit);

namespace node_marks {
inline constexpr int32_t kWords = 16;  // 1,024 bits for the 1,000 nodes
uint64_t Word(int32_t index, int32_t w);
}  // namespace node_marks

template <typename Visit>
void ForEachMarkedInstanceNode(int32_t index, Visit&& visit) {
  for (int32_t w = 0; w < node_marks::kWords; ++w) {
    for (uint64_t bits = node_marks::Word(index, w); bits != 0; bits &= bits - 1) {
      visit(w * 64 + __builtin_ctzll(bits));
    }
  }
}

}  // namespace korvend::effects
