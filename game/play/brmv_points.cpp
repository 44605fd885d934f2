/*
 * Copies positions out of one placed table of 16 points, by plain index or by group and index,
 * each getter checking the range before the shared copy routine, which checks nothing.
 */
#include "game/play/brmv_points.h"

#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

namespace korvend::play {

GuestGlobal<std::array<BrmvPoint, kBrmvPointCount>> gBrmvPoints{"BrmvPoints"};

namespace {

constexpr uint32_t kGroupPointCount = 6;

void CopyPoint(uint32_t index, math::Vec3Ptr out) {
  const BrmvPoint& point = (*gBrmvPoints)[index];
  be_f32* position = GuestRecord<be_f32>(out.address());
  for (int i = 0; i < 3; ++i) position[i] = point.position[i];
}

}  // namespace

void GetBrmvPointPosition(uint32_t index, math::Vec3Ptr out) {
  if (index >= kBrmvPointCount) {
    VELA_LOG("play", spdlog::level::warn, "GetBrmvPointPosition: point {} outside 0..{}", index,
             kBrmvPointCount - 1);
    return;
  }
  CopyPoint(index, out);
}

void GetBrmvGroupPointPosition(uint32_t index, uint32_t group, math::Vec3Ptr out) {
  // Worked out in 64 bits so that a huge group cannot wrap round into range. Point 3 of group 2 is
  // entry 15, the last one; point 4 gives 16 and is refused.
  const uint64_t n = static_cast<uint64_t>(group) * kGroupPointCount + index;
  if (n >= kBrmvPointCount) {
    VELA_LOG("play", spdlog::level::warn, "GetBrmvGroupPointPosition: point {} of group {} outside the {} points",
             index, group, kBrmvPointCount);
    return;
  }
  CopyPoint(static_cast<uint32_t>(n), out);
}

}  // namespace korvend::play
