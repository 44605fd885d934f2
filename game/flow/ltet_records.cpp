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

void ConstructLtetFloatDefaults() {
  const float value = math::kZero->get();
  for (LtetEntry& entry : gLtetPool->entries) {
    FillDirectionAndPosition(entry.current, value);
    FillDirectionAndPosition(entry.target, value);
  }
  for (auto& position : gLtetPointArea->positions)
    for (be_f32& component : position) component = value;
  for (LtetRecord& record : gLtetRecords->records) FillDirectionAndPosition(record.block, value);
}

}  // namespace korvend::flow
