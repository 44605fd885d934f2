#include "game/play/brmv_points.h"

#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

namespace korvend::play {

GuestGlobal<std::array<BrmvPoint, kBrmvPointCount>> gBrmvPoints{"BrmvPoints"};

void GetBrmvPointPosition(uint32_t index, math::Vec3Ptr out) {
  if (index >= kBrmvPointCount) {
    VELA_LOG("play", spdlog::level::warn, "GetBrmvPointPosition: point {} outside 0..{}", index,
             kBrmvPointCount - 1);
    return;
  }
  const BrmvPoint& point = (*gBrmvPoints)[index];
  be_f32* position = GuestRecord<be_f32>(out.address());
  for (int i = 0; i < 3; ++i) position[i] = point.position[i];
}

}  // namespace korvend::play
