#include "game/collision/slot_probe_stand_ins.h"

#include <array>
#include <deque>

namespace korvend::collision {
namespace {

constexpr size_t kProbeKinds = 3;

struct HitRecord {
  bool valid = false;
  float point[3] = {};
  float normal[3] = {};
  uint16_t face_flags = 0;
};

std::array<std::deque<ScriptedContact>, kProbeKinds> gScript;
std::array<uint32_t, kProbeKinds> gCalls{};
HitRecord gHit;

int32_t Probe(SlotProbe probe, GuestPtr<be_f32> out, GuestPtr<be_f32> centre) {
  const auto kind = static_cast<size_t>(probe);
  ++gCalls[kind];
  gHit = HitRecord{};
  std::deque<ScriptedContact>& queue = gScript[kind];
  if (queue.empty()) {
    for (int i = 0; i < 3; ++i) out[i] = centre[i];
    return 0;
  }
  const ScriptedContact c = queue.front();
  queue.pop_front();
  for (int i = 0; i < 3; ++i) out[i] = c.result != 0 ? c.out[i] : float{centre[i]};
  if (c.recorded) {
    gHit.valid = true;
    for (int i = 0; i < 3; ++i) {
      gHit.point[i] = c.point[i];
      gHit.normal[i] = c.normal[i];
    }
    gHit.face_flags = c.face_flags;
  }
  return c.result;
}

int32_t CopyIfValid(const float* v, GuestPtr<be_f32> out) {
  if (!gHit.valid) return 0;
  for (int i = 0; i < 3; ++i) out[i] = v[i];
  return 1;
}

}  // namespace

int32_t PushSphereOutOfSlots(GuestPtr<be_f32> out, GuestPtr<be_f32> centre, float /*radius*/) {
  return Probe(SlotProbe::kSphere, out, centre);
}

int32_t PushSphereOutOfSlotWalls(GuestPtr<be_f32> out, GuestPtr<be_f32> centre, float /*radius*/) {
  return Probe(SlotProbe::kWalls, out, centre);
}

int32_t ComputeSlotPointSecondary(GuestPtr<be_f32> out, GuestPtr<be_f32> point, GuestPtr<be_f32> /*from*/) {
  return Probe(SlotProbe::kWay, out, point);
}

int32_t GetSlotHitPointWorld(GuestPtr<be_f32> out) { return CopyIfValid(gHit.point, out); }
int32_t GetSlotHitNormalWorld(GuestPtr<be_f32> out) { return CopyIfValid(gHit.normal, out); }
int32_t GetSlotHitFaceFlags() { return gHit.valid ? int32_t{static_cast<int16_t>(gHit.face_flags)} : 0; }

void ScriptSlotProbe(SlotProbe probe, const ScriptedContact& contact) {
  gScript[static_cast<size_t>(probe)].push_back(contact);
}

void ClearSlotProbeScript() {
  for (auto& queue : gScript) queue.clear();
  gCalls.fill(0);
  gHit = HitRecord{};
}

uint32_t SlotProbeCount(SlotProbe probe) { return gCalls[static_cast<size_t>(probe)]; }

}  // namespace korvend::collision
