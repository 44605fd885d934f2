#include "game/effects/instance_node_marks.h"

#include "game/effects/instance_records.h"

#include <array>

namespace korvend::effects {
namespace {

using node_marks::kWords;
static_assert(kWords * 64 >= kInstanceNodeCount);

// A set bit: the node is known to carry no particle. All clear, the state
// before the records were ever set up, marks every node.
std::array<std::array<uint64_t, kWords>, kInstanceRecordCount> gKnownEmpty{};

bool InRange(int32_t index, int32_t k) {
  return index >= 0 && index < kInstanceRecordCount && k >= 0 && k < kInstanceNodeCount;
}

}  // namespace

void ForgetInstanceNodeMarks() {
  for (auto& record : gKnownEmpty) record.fill(0);
}

void ClearInstanceNodeMarks() {
  for (auto& record : gKnownEmpty) record.fill(~uint64_t{0});
}

void MarkInstanceNode(int32_t index, int32_t k) {
  if (InRange(index, k)) gKnownEmpty[index][k / 64] &= ~(uint64_t{1} << (k % 64));
}

void UnmarkInstanceNode(int32_t index, int32_t k) {
  if (InRange(index, k)) gKnownEmpty[index][k / 64] |= uint64_t{1} << (k % 64);
}

uint64_t node_marks::Word(int32_t index, int32_t w) {
  const uint64_t marked = ~gKnownEmpty[index][w];
  const int32_t first = w * 64;
  if (first + 64 <= kInstanceNodeCount) return marked;
  return marked & ((uint64_t{1} << (kInstanceNodeCount - first)) - 1);
}

}  // namespace korvend::effects
