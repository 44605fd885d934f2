/*
 * Holds the point table and hands out copies of its positions. Both getters check their indices
 * through InRange before CopyPosition touches the table; one takes its group from the current
 * stage, the other from the caller.
 */
#include "game/figures/brmv_points.h"

#include "game/flow/game_state.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

namespace korvend::figures {

GuestGlobal<BrmvPointTable> gBrmvPointTable{"BrmvPointTable", PinnedAt{0x84AE14B8}};

namespace {

void CopyPosition(uint32_t index, uint32_t group, math::Vec3Ptr out) {
  // Nothing is checked here, so callers must pass InRange first; point 4 of group 2 is entry 2 x 6
  // + 4 = 16.
  const BrmvPoint& point = (*gBrmvPointTable)[group * kBrmvPointsPerGroup + index];
  be_f32* position = GuestRecord<be_f32>(out.address());
  for (int i = 0; i < 3; ++i) position[i] = point.position[i];
}

bool InRange(const char* reader, uint32_t index, uint32_t group) {
  // Both values are unsigned, so a negative index converted by a caller arrives as a huge one and
  // is refused.
  if (index < kBrmvPointsPerGroup && group < kBrmvGroupCount) return true;
  VELA_LOG("figures", spdlog::level::warn, "{}: point {} of group {} outside points 0..{} of groups 0..{}", reader,
           index, group, kBrmvPointsPerGroup - 1, kBrmvGroupCount - 1);
  return false;
}

}  // namespace

uint32_t CurrentBrmvGroup() {
  const int32_t stage = flow::GetStageNumber();
  // Tested before the stage table, so the flag can't override group 2.
  if (stage == kBrmvSpecialStage) return 2;
  return flow::GetStageTableFlag(stage) != 0u ? 1u : 0u;
}

void GetBrmvPointPosition(uint32_t index, math::Vec3Ptr out) {
  const uint32_t group = CurrentBrmvGroup();
  if (InRange("GetBrmvPointPosition", index, group)) CopyPosition(index, group, out);
}

void GetBrmvGroupPointPosition(uint32_t index, uint32_t group, math::Vec3Ptr out) {
  if (InRange("GetBrmvGroupPointPosition", index, group)) CopyPosition(index, group, out);
}

}  // namespace korvend::figures
