// The roster's record-wide state: open and final phase, bytes, flag words,
// deadline, counter and the request/reply pair.

#include "game/core/float_truncation.h"
#include "game/math/scaled_int.h"
#include "game/roster/roster.h"
#include "game/roster/roster_lookup.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"

namespace korvend::roster {
namespace {

// A zero mask wipes the whole word instead of leaving it alone: 0x5 with mask 0x2 becomes 0x7, and
// with mask 0 becomes 0.
void SetOrClear(be_u32& word, uint32_t mask) { word = mask == 0 ? 0u : uint32_t{word} | mask; }

// Frames to counter ticks.
uint32_t Ticks(int32_t amount) {
  return static_cast<uint32_t>(math::ScaleFloatToInt(tasks::ScaleIntByFrameRate(amount)));
}

}  // namespace

uint32_t RosterStateOpen() {
  const RosterRecord* roster = FindRoster();
  return roster && roster->active != 0 && roster->closed == 0 ? 1u : 0u;
}

uint32_t RosterIsFinalPhase() {
  const RosterRecord* roster = FindRoster();
  if (!roster) return 0;
  // Equal counts pass, so two zero counts do not hold the phase back; the record's own fields then
  // decide.
  if (*gRosterReadyCount < *gRosterEntryCount) return 0;
  if (roster->phase != kRosterFinalPhase || roster->final_word == 0u) return 0;
  return roster->final_flag != 0 ? 1u : 0u;
}

void RosterSetWorkByte(uint32_t value) {
  if (RosterRecord* roster = FindRoster()) roster->work_byte = static_cast<uint8_t>(value);
}

uint32_t RosterGetModeByte() {
  const RosterRecord* roster = FindRoster();
  return roster ? roster->mode : 0u;
}

// The time base counts only in mode 0. Any other mode answers 0, the same as an absent roster.
int32_t RosterGetTimeBase() {
  const RosterRecord* roster = FindRoster();
  if (!roster || roster->mode != 0) return 0;
  return core::TruncateSaturating<int32_t>(*gRosterTimeBase);
}

int32_t RosterGetStateWord() {
  const RosterRecord* roster = FindRoster();
  return roster ? int32_t{roster->state_word} : 0;
}

void RosterSetFlags(uint32_t mask) {
  if (RosterRecord* roster = FindRoster()) SetOrClear(roster->flags, mask);
}

// Unlike the setter, a zero mask changes nothing here, because ~0 keeps every bit.
void RosterClearFlags(uint32_t mask) {
  if (RosterRecord* roster = FindRoster()) roster->flags = roster->flags & ~mask;
}

// One shared bit is enough: flags 0x8 pass mask 0x18.
uint32_t RosterTestFlags(uint32_t mask) {
  const RosterRecord* roster = FindRoster();
  return roster && (roster->flags & mask) != 0u ? 1u : 0u;
}

void RosterSetAuxFlags(uint32_t mask) {
  if (RosterRecord* roster = FindRoster()) SetOrClear(roster->aux_flags, mask);
}

void RosterClearAuxFlags(uint32_t mask) {
  if (RosterRecord* roster = FindRoster()) roster->aux_flags = roster->aux_flags & ~mask;
}

void RosterSetExtraFlags(uint32_t mask) {
  if (RosterRecord* roster = FindRoster()) SetOrClear(roster->extra_flags, mask);
}

uint32_t RosterSetDeadline(int32_t value) {
  RosterRecord* roster = FindRoster();
  if (!roster) return 0;
  const uint32_t base = roster->mode == 0 ? static_cast<uint32_t>(RosterGetTimeBase()) : 0u;
  // In mode 0 the value is relative to the time base, otherwise it is taken as it is. Adding as
  // unsigned makes an overflow wrap rather than be undefined. With base 20, a value of 100 stores
  // 120, and -50 gives -30, which is stored as 0; a sum just past the int32_t maximum turns
  // negative and is stored as 0 too.
  const int32_t deadline = static_cast<int32_t>(static_cast<uint32_t>(value) + base);
  roster->deadline = deadline < 0 ? 0 : deadline;
  return 1;
}

int32_t RosterGetDeadline() {
  const RosterRecord* roster = FindRoster();
  return roster ? int32_t{roster->deadline} : 0;
}

uint32_t RosterAddToCounter(int32_t amount) {
  RosterRecord* roster = FindRoster();
  if (!roster) return 0;
  // The gate holds the counter only in mode 0; a non-zero mode ignores it. A refused call leaves
  // the counter as it was.
  if (roster->mode == 0 && roster->counter_gate > 0) return 0;
  // The sum starts from counter_base, not from the present counter, so repeating a call with the
  // same ticks does not accumulate.
  roster->counter = roster->counter_base + Ticks(amount);
  return 1;
}

int32_t RosterGetCounterGain() {
  const RosterRecord* roster = FindRoster();
  if (!roster) return 0;
  const uint32_t counter = roster->counter;
  const uint32_t base = roster->counter_base;
  const uint32_t gain = counter - base;
  // A gain this large from a base below the counter is taken as the counter
  // having wrapped behind the base.
  if (base < counter && gain > 0x0FFFFFFFu) return static_cast<int32_t>(base - counter);
  return static_cast<int32_t>(gain);
}

uint32_t RosterResetTimer(int32_t id) {
  RosterRecord* roster = FindRoster();
  if (!roster) return 0;
  const int16_t request = static_cast<int16_t>(id);
  // The id is cut to 16 bits first, so 65535 also selects this branch. An id of -1 empties the
  // reply half, and other ids start a request with value 0; neither branch touches the other half.
  if (request == -1) {
    roster->reply_value = 0;
    roster->reply_id = -1;
  } else {
    roster->request_id = request;
    roster->request_value = 0;
  }
  return 1;
}

uint32_t RosterMatchTimer(GuestPtr<be_i32> destination, int32_t id) {
  const RosterRecord* roster = FindRoster();
  if (!roster) return 0;
  const int16_t wanted = static_cast<int16_t>(id);
  // An id of -1 accepts whatever reply is stored, even none. On a mismatch the destination keeps
  // its old content, and a null destination turns the call into a pure test.
  if (wanted != -1 && wanted != roster->reply_id) return 0;
  if (destination) *destination = roster->reply_value;
  return 1;
}

uint32_t RosterSetByteFlag(uint32_t value) {
  RosterRecord* roster = FindRoster();
  if (!roster) return 0;
  roster->byte_flag = static_cast<uint8_t>(value);
  return 1;
}

// An absent roster answers 1 here, not the 0 that RosterGetModeByte gives.
uint32_t RosterGetByteFlag() {
  const RosterRecord* roster = FindRoster();
  return roster ? roster->byte_flag : 1u;
}

// The value goes nowhere: the empty routine it is handed to reads nothing.
void RosterNotify(uint32_t /*value*/) {
  // What is passed is the guest address of the field, not the word stored in it.
  if (RosterRecord* roster = FindRoster()) tasks::NullTaskHandler(GuestPtrTo(&roster->notify_area).address());
}

}  // namespace korvend::roster
