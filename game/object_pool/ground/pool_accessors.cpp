/*
 * Reads and edits single fields of the pool task's work area for code outside the pool. Work()
 * searches for the task by id on every call and nothing is cached here, so a setter drops its
 * value when the task is absent. The setters only store what they are given; none of the effects
 * of a new layout or request happen in these calls.
 */
#include "game/object_pool/ground/pool_accessors.h"

#include "game/math/image_constants_math.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/tasks/task_manager.h"
#include "generated/default/guest_pointer.h"

#include <cmath>

namespace korvend::object_pool {
namespace {

PoolWorkArea* Work() {
  const uint32_t work = tasks::FindTaskWorkArea(kPoolTaskId);
  return work != 0u ? GuestRecord<PoolWorkArea>(work) : nullptr;
}

}  // namespace

int32_t GetTask11ParamKey() {
  const PoolWorkArea* work = Work();
  if (work == nullptr) return -1;
  const PoolLayer& live = work->layers[kPoolLiveLayer];
  return (live.flags & kLayerInUse) != 0u ? live.layoutKind.get() : work->stageNumber.get();
}

void SetTask11Stage(int32_t layout, uint32_t alternative) {
  PoolWorkArea* work = Work();
  if (work == nullptr) return;
  work->pendingLayout = layout;
  // Any nonzero alternative sets this bit, whereas SetTask11ActiveFlag tests bit 0 alone: a 2 sets
  // the flag here but clears the one there.
  work->flags = alternative != 0u ? work->flags | kPoolLoadNowLayout : work->flags & ~kPoolLoadNowLayout;
}

void SetTask11ModeBytes(uint32_t request, uint32_t skip_fade_out) {
  PoolWorkArea* work = Work();
  if (work == nullptr) return;
  // The cast keeps eight bits, so a request of 0x100 is stored as 0.
  work->transitionRequest = static_cast<uint8_t>(request);
  work->skipFadeOut = static_cast<uint8_t>(skip_fade_out);
}

uint32_t GetTask11StateByte() {
  const PoolWorkArea* work = Work();
  return work != nullptr ? work->transitionReady : 0u;
}

uint32_t IsTask11ValueNear() {
  const PoolWorkArea* work = Work();
  if (work == nullptr) return 0;
  const float d = work->phaseTimer - math::kOne->get();
  return kPoolNearEpsilon->get() > std::fabs(d) ? 1u : 0u;
}

void SetTask11ActiveFlag(uint32_t value) {
  PoolWorkArea* work = Work();
  if (work == nullptr) return;
  work->flags = (value & 1u) != 0u ? work->flags | kPoolPlacedByGamePoints : work->flags & ~kPoolPlacedByGamePoints;
}

float GetPoolViewHeight() {
  const PoolWorkArea* work = Work();
  return work != nullptr ? work->viewOffset[1].get() : math::kZero->get();
}

}  // namespace korvend::object_pool
