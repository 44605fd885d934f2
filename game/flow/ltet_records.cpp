/*
 * Defines the three pinned light areas and the fillers that write one float, read from
 * math::kZero, into their vectors. Only directions, positions and point positions are written;
 * colours, distances, list nodes and flags keep what they held.
 */
#include "game/flow/ltet_records.h"

#include "game/math/image_constants_math.h"

namespace korvend::flow {

GuestGlobal<LtetPool> gLtetPool{"LtetPool", PinnedAt{kLtetPoolAddress}};
GuestGlobal<LtetPointArea> gLtetPointArea{"LtetPointArea", PinnedAt{kLtetPointAreaAddress}};
GuestGlobal<LtetRecordArray> gLtetRecords{"LtetRecords", PinnedAt{kLtetRecordsAddress}};

namespace {

void FillDirectionAndPosition(LtetLightBlock& block, float value) {
  for (int i = 0; i < 3; ++i) {
    block.direction[i] = value;
    block.position[i] = value;
  }
}

}  // namespace

void FillLtetEntryVectors() {
  const float value = math::kZero->get();
  for (LtetEntry& entry : gLtetPool->entries) {
    // Both blocks get the same value, so an entry's drawn state and fade target agree on direction
    // and position.
    FillDirectionAndPosition(entry.current, value);
    FillDirectionAndPosition(entry.target, value);
  }
}

void FillLtetPointPositions() {
  const float value = math::kZero->get();
  for (auto& position : gLtetPointArea->positions)
    for (be_f32& component : position) component = value;
}

void FillLtetRecordVectors() {
  const float value = math::kZero->get();
  for (LtetRecord& record : gLtetRecords->records) FillDirectionAndPosition(record.block, value);
}

}  // namespace korvend::flow
