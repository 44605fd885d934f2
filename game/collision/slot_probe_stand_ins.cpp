/*
 * Answers the two sphere probes from queues filled in advance, with one queue and one call counter
 * per probe kind. Both public probes go through Probe, which counts the call, clears the hit flag
 * and query words, and uses up one queued answer. With an empty queue it copies the centre to out
 * and reports no contact.
 */
#include "game/collision/slot_probe_stand_ins.h"

#include "game/collision/collision_block.h"

#include <array>
#include <deque>

namespace korvend::collision {
namespace {

// Has to equal the number of SlotProbe values, which index both arrays below without a check.
constexpr size_t kProbeKinds = 2;

std::array<std::deque<ScriptedContact>, kProbeKinds> gScript;
std::array<uint32_t, kProbeKinds> gCalls{};

void RecordContact(const ScriptedContact& c) {
  SlotHitRecord& hit = *gSlotHitRecord;
  hit = SlotHitRecord{};
  hit.hit = 1;
  hit.face_flags = static_cast<int16_t>(c.face_flags);
  for (int i = 0; i < 3; ++i) {
    hit.point[i] = c.point[i];
    hit.normal[i] = c.normal[i];
  }
  *gSlotHitKey = 0;
}

int32_t Probe(SlotProbe probe, GuestPtr<be_f32> out, GuestPtr<be_f32> centre) {
  const auto kind = static_cast<size_t>(probe);
  ++gCalls[kind];
  gSlotHitRecord->hit = 0;
  ResetSlotQueryWords();
  std::deque<ScriptedContact>& queue = gScript[kind];
  if (queue.empty()) {
    for (int i = 0; i < 3; ++i) out[i] = centre[i];
    return 0;
  }
  const ScriptedContact c = queue.front();
  queue.pop_front();
  // A scripted result of 0 ignores the scripted out point and hands back the centre, just as an
  // unscripted call does.
  for (int i = 0; i < 3; ++i) out[i] = c.result != 0 ? c.out[i] : float{centre[i]};
  if (c.recorded) RecordContact(c);
  return c.result;
}

}  // namespace

int32_t PushSphereOutOfSlots(GuestPtr<be_f32> out, GuestPtr<be_f32> centre, float /*radius*/) {
  return Probe(SlotProbe::kSphere, out, centre);
}

int32_t PushSphereOutOfSlotWalls(GuestPtr<be_f32> out, GuestPtr<be_f32> centre, float /*radius*/) {
  return Probe(SlotProbe::kWalls, out, centre);
}

void ScriptSlotProbe(SlotProbe probe, const ScriptedContact& contact) {
  gScript[static_cast<size_t>(probe)].push_back(contact);
}

void ClearSlotProbeScript() {
  for (auto& queue : gScript) queue.clear();
  gCalls.fill(0);
  gSlotHitRecord->hit = 0;
}

uint32_t SlotProbeCount(SlotProbe probe) { return gCalls[static_cast<size_t>(probe)]; }

}  // namespace korvend::collision
