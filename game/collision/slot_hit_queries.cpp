/*
 * Keeps copies of the flags and world normal of the 64 latest hits in a ring, so an id handed out
 * by GetSlotHitId still answers after later queries have replaced the hit record.
 */
#include "game/collision/slot_hit_queries.h"

#include "game/collision/slot_probe_stand_ins.h"
#include "generated/default/guest_thread.h"

#include <array>

namespace korvend::collision {
namespace {

constexpr uint32_t kKeptIds = 64;

struct HitCopy {
  int32_t face_flags = 0;
  std::array<float, 3> normal{};
};

std::array<HitCopy, kKeptIds> gHits;
uint32_t gLastId = 0;
int32_t gQueryKey = 0;

const HitCopy* Lookup(uint32_t id) {
  // With gLastId at 100, ids 37 to 100 are valid; id 36 shares entry 36 with id 100 and has been
  // overwritten.
  if (id == 0u || id > gLastId || gLastId - id >= kKeptIds) return nullptr;
  return &gHits[id % kKeptIds];
}

}  // namespace

void SetSlotQueryKey(int32_t mode) { gQueryKey = mode; }
int32_t SlotQueryKey() { return gQueryKey; }

int32_t TestSegmentAgainstSlots(GuestPtr<be_f32> point, GuestPtr<be_f32> from) {
  // Only the hit answer is passed on, so the clipped point goes to scratch memory.
  GuestStackScratch out(16);
  return ComputeSlotPointSecondary(GuestPtr<be_f32>(out.address()), point, from);
}

uint32_t GetSlotHitId() {
  GuestStackScratch normal(16);
  const GuestPtr<be_f32> n(normal.address());
  // Checked first, so a call without a hit uses up no id.
  if (GetSlotHitNormalWorld(n) == 0) return 0;
  ++gLastId;
  HitCopy& copy = gHits[gLastId % kKeptIds];
  copy.face_flags = GetSlotHitFaceFlags();
  for (int i = 0; i < 3; ++i) copy.normal[static_cast<size_t>(i)] = n[i];
  return gLastId;
}

int32_t GetSlotFaceFlags(uint32_t id) {
  const HitCopy* hit = Lookup(id);
  return hit != nullptr ? hit->face_flags : 0;
}

int32_t GetSlotFaceNormal(uint32_t id, GuestPtr<be_f32> out) {
  const HitCopy* hit = Lookup(id);
  if (hit == nullptr || !out) return 0;
  for (int i = 0; i < 3; ++i) out[i] = hit->normal[static_cast<size_t>(i)];
  return 1;
}

void ClearSlotHitIds() {
  gHits = {};
  gLastId = 0;
  gQueryKey = 0;
}

}  // namespace korvend::collision
