/*
 * Reads and updates the objective slots held in task 8's work area. The functions that need the
 * area fetch it through Work() on every call and keep no pointer, so a task that has ended or been
 * replaced is noticed at the next call. The two setters go through GetObjectiveSlot and therefore
 * do nothing for a bad index or a free slot. A second group decides whether the external status
 * pair counts, tests it against a mask and turns its first word into a slot's result value.
 */
#include "game/objectives/objective_slot_queries.h"

#include "game/flow/game_state.h"
#include "game/objectives/objective_kind1.h"
#include "game/objectives/objective_kind7.h"
#include "game/objectives/objective_track_records.h"
#include "game/objectives/objective_slot_task.h"
#include "game/roster/roster.h"
#include "game/score/player_scores.h"
#include "game/settings/option_predicates.h"
#include "game/settings/user_settings_io.h"
#include "game/stage_events/stage_event_status.h"
#include "game/stage_events/stage_progress_block.h"
#include "game/ui/front_end_mode.h"
#include "generated/default/guest_thread.h"

#include <algorithm>

namespace korvend::objectives {
namespace {

constexpr uint32_t kTopGradeBonus = 50000;
constexpr uint32_t kClearBonus = 30000;
constexpr uint32_t kObjectiveUserBit = 8;
constexpr int32_t kCurrentPlayer = -1;
constexpr int32_t kCurrentUser = -1;
constexpr int32_t kForcingFrontEndMode = 3;
constexpr uint32_t kExternalStatusRosterFlag = 0x100000;
constexpr uint8_t kEntryFlagged = 0x80;

ObjectiveSlotTaskWork* Work() {
  const uint32_t area = ObjectiveSlotTaskArea();
  return area != 0u ? GuestRecord<ObjectiveSlotTaskWork>(area) : nullptr;
}

bool InUse(const ObjectiveSlot& slot) { return (slot.flags & kSlotInUse) != 0u; }

}  // namespace

ObjectiveSlotPtr GetObjectiveSlot(int32_t index) {
  ObjectiveSlotTaskWork* w = Work();
  // The order of the tests matters: the area and both index bounds must hold before InUse reads
  // the array element.
  if (w == nullptr || index < 0 || index >= kObjectiveSlotCount || !InUse(w->slots[index])) return ObjectiveSlotPtr();
  return GuestPtrTo(&w->slots[index]);
}

void SetObjectiveSlotHandlers(int32_t index, uint32_t init, uint32_t update, uint32_t exit, uint32_t draw) {
  const ObjectiveSlotPtr slot = GetObjectiveSlot(index);
  if (!slot) return;
  slot->initHandler = init;
  slot->updateHandler = update;
  slot->exitHandler = exit;
  slot->drawHandler = draw;
}

void SetObjectiveSlotResult(int32_t index, int32_t state, int32_t value) {
  const ObjectiveSlotPtr slot = GetObjectiveSlot(index);
  if (!slot) return;
  slot->resultState = state;
  // State -1 drops the passed value, so no old grade stays behind a withdrawn result. The grade
  // test below reads this stored value.
  slot->resultValue = state == -1 ? 0 : value;
  // Only a clear goes on to the rewards. Nothing here remembers an earlier clear, so each call
  // with state 1 pays again.
  if (state != 1) return;
  const bool top = slot->resultValue == kResultTopGrade;
  score::AddPlayerScore(kCurrentPlayer, top ? kTopGradeBonus : kClearBonus);
  stage_events::MarkStageEventResult(top ? 1 : 0);
  if (ui::FrontEndIsInactive() != 0u) settings::AwardUserBit(kObjectiveUserBit, kCurrentUser);
}

uint32_t AnyObjectiveSlotActive() {
  const ObjectiveSlotTaskWork* w = Work();
  if (w == nullptr) return 0;
  // The final phase is -1 and so falls below the threshold of 10: a slot that has reached its end
  // no longer counts, even while it is still in use.
  return std::any_of(std::begin(w->slots), std::end(w->slots),
                     [](const ObjectiveSlot& s) { return InUse(s) && s.phase >= kPhaseUnderWay; })
             ? 1u
             : 0u;
}

uint32_t AnyObjectiveSlotRunning() {
  const ObjectiveSlotTaskWork* w = Work();
  if (w == nullptr) return 0;
  // This looks at the run state and not at the phase, so a running slot in phase 3 counts here but
  // not in AnyObjectiveSlotActive.
  return std::any_of(std::begin(w->slots), std::end(w->slots),
                     [](const ObjectiveSlot& s) { return InUse(s) && s.runState == kRunRunning; })
             ? 1u
             : 0u;
}

int32_t FindObjectiveSlotByKey(int32_t key) {
  const ObjectiveSlotTaskWork* w = Work();
  if (w == nullptr) return -1;
  for (const ObjectiveSlot& slot : w->slots) {
    // Free slots carry key -1, so without the in-use test a search for -1 would find one of them.
    if (InUse(slot) && slot.key == key) return slot.index;
  }
  return -1;
}

uint32_t GetObjectiveForceFlag() {
  const ObjectiveSlotTaskWork* w = Work();
  if (w == nullptr) return 0;
  // The task check above comes first: without task 8 the answer is 0 even in the forcing mode. The
  // mode and the option override the stored flag, which counts only when neither applies.
  if (ui::GetFrontEndMode() == kForcingFrontEndMode || settings::OptionByteThirteenIsOne() != 0u) return 1;
  return w->forceFlag;
}

uint32_t GetObjectiveExternalStatus(uint32_t out) {
  const ObjectiveSlotTaskWork* w = Work();
  if (w == nullptr || out == 0u) return 0;
  be_u32* pair = GuestRecord<be_u32>(out);
  pair[0] = w->externalStatus;
  pair[1] = static_cast<uint32_t>(w->externalElapsed.get());
  return 1;
}

// Gate A is enough by itself. Otherwise the roster flag must be set and gate B must return 0.
uint32_t UseObjectiveExternalStatus() {
  if (flow::CheckRosterGateA() != 0u) return 1;
  return roster::RosterHasFlags(kExternalStatusRosterFlag) != 0u && flow::CheckRosterGateB() == 0u ? 1u : 0u;
}

uint32_t TestObjectiveExternalStatus(uint32_t out, uint32_t mask) {
  // `out` must be a valid address, since the pair is written before any test. Clearing it first
  // also covers a missing task 8: the copy below then writes nothing, the word stays 0 and no mask
  // matches.
  be_u32* pair = GuestRecord<be_u32>(out);
  pair[0] = 0;
  pair[1] = 0;
  if (UseObjectiveExternalStatus() == 0u) return 0;
  GetObjectiveExternalStatus(out);
  if ((pair[0] & mask) != 0u) return 1;
  pair[0] = 0;
  pair[1] = 0;
  return 0;
}

uint32_t TakeResultFromExternalStatus(ObjectiveSlotPtr slot, uint32_t pair) {
  if (UseObjectiveExternalStatus() == 0u || pair == 0u) return 0;
  const uint32_t status = GuestRecord<be_u32>(pair)[0];
  // The first matching bit wins. A status of 0x14 holds both 0x4 and 0x10 and gives result value
  // 2, not 3. With none of the three bits the slot keeps its value, yet the function still returns
  // 1, which means that the external status was consulted, not that a result was found.
  if ((status & kStatusCleared) != 0u) {
    slot->resultValue = kResultCleared;
  } else if ((status & kStatusTopGrade) != 0u) {
    slot->resultValue = kResultTopGrade;
  } else if ((status & kStatusFailed) != 0u) {
    slot->resultValue = kResultFailed;
  }
  return 1;
}

uint32_t IsStageEntryFlagged(int32_t stage) {
  if (stage == -1) stage = flow::GetStageNumber();
  GuestStackScratch scratch(sizeof(stage_events::StageProgressBlock));
  stage_events::GetStageEventBlock(scratch.address());
  const stage_events::StageProgressBlock& block = *scratch.as<stage_events::StageProgressBlock>();
  // The byte is read as signed, so 0xFF becomes -1 and means that there are no entries to search.
  const int32_t level = static_cast<int8_t>(block.completed);
  if (level < 0) return 0;
  // The level is the index of the last row to search, not a count: level 0 still examines row 0.
  // The cap keeps a large level inside the table.
  const int32_t last = std::min(level, stage_events::kProgressRowCount - 1);
  for (int32_t i = 0; i <= last; ++i) {
    const auto& row = block.rows[static_cast<size_t>(i)];
    // The first row for the stage decides, and later rows with the same stage are not looked at.
    if (static_cast<int32_t>(row.stage) == stage) return (row.flags & kEntryFlagged) != 0u ? 1u : 0u;
  }
  return 0;
}

uint32_t GetObjectiveKindStatusBits(ObjectiveSlotPtr slot) {
  // Phases up to 9 and the final phase -1 both stop here, as does a slot without a data buffer,
  // which the reads below would dereference.
  if (!slot || slot->phase <= 9 || slot->handlerData == 0u) return 0;
  // The whole key is compared, because it tells which record type the buffer holds.
  if (slot->key == kKind1Key) {
    const uint32_t flags = GuestRecord<ObjectiveTrackData>(slot->handlerData)->trackFlags;
    return (flags & kTrackTargetLost) != 0u ? kStatusTargetLost : 0u;
  }
  if (slot->key != kKind7Key) return 0;
  return GuestRecord<Kind7ObjectiveData>(slot->handlerData)->marked != 0u ? kStatusPeerMarked : 0u;
}

}  // namespace korvend::objectives
