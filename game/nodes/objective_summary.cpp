/*
 * Folds one slot's phase, result, kind and count into a local status word and stores it last, so
 * GetObjectiveKindStatusBits runs while the work area's status is still 0.
 */
#include "game/nodes/objective_summary.h"

#include "game/objectives/objective_slot_queries.h"

namespace korvend::nodes {
namespace {

using namespace objectives;

constexpr uint32_t kFirstKindBit = 0x100;
constexpr int32_t kLastKeyedKind = 8;

uint32_t ResultBit(int32_t value) {
  switch (value) {
    case kResultCleared: return kStatusCleared;
    case kResultFailed: return kStatusFailed;
    case kResultTopGrade: return kStatusTopGrade;
    default: return 0;
  }
}

// Keys of kinds 1 to 8 with parameter 0 set 0x100 to 0x8000.
uint32_t KindBit(int32_t key) {
  const uint32_t k = static_cast<uint32_t>(key);
  const uint32_t kind = KindOfKey(k);
  // The lower bound also guards the shift below: kind 0 would make the shift count 0xFFFFFFFF.
  if (ParamOfKey(k) != 0u || kind < 1u || kind > static_cast<uint32_t>(kLastKeyedKind)) return 0;
  return kFirstKindBit << (kind - 1u);
}

}  // namespace

void ComposeObjectiveSummary(uint32_t work, ObjectiveSlotPtr ptr) {
  ObjectiveSlotTaskWork& w = *GuestRecord<ObjectiveSlotTaskWork>(work);
  const ObjectiveSlot& slot = *ptr;
  w.status = 0;
  w.statusElapsed = 0;
  w.statusElapsed = slot.elapsedWhole;
  uint32_t status = kStatusInUse | ResultBit(slot.resultValue);
  if (slot.phase >= kPhaseUnderWay) status |= kStatusUnderWay;
  // The mask keeps the count inside the top byte: 258 shows as 2, and -1 as 255.
  status |= (static_cast<uint32_t>(slot.count.get()) & 0xFFu) << 24;
  status |= GetObjectiveKindStatusBits(ptr);
  status |= KindBit(slot.key);
  w.status = status;
}

}  // namespace korvend::nodes
