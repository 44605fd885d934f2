/*
 * Advances the name entry by one frame. Task49Update waits for the set-up, reads the pad, turns
 * the wheel, steps the state and then updates and animates the scene objects. The state runs from
 * intro to entry to outro here, while the slot updates move it on to leaving when the window's
 * outro is done. The order matters, as each later step works with the values the earlier ones left
 * in the work area.
 */
#include "game/audio/sound_calls.h"
#include "game/flow/frame_draw_state.h"
#include "game/flow/game_state.h"
#include "game/name_entry/image_constants_name_entry.h"
#include "game/name_entry/name_entry_slots.h"
#include "game/name_entry/name_entry_task.h"
#include "game/name_entry/name_entry_wheel.h"
#include "game/player/player_records.h"
#include "game/roster/roster.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_manager.h"

#include <cstring>

namespace korvend::name_entry {
namespace {

constexpr uint32_t kScreenTint = 0xFBFBFB;
constexpr int32_t kIntroFrames = 121;
constexpr int32_t kBeepSeconds = 3;
constexpr uint32_t kWheelSound = 0x10089;
constexpr uint32_t kBeepSound = 0x1000F;
constexpr uint32_t kReplacedSound = 0x10011;
constexpr uint32_t kAcceptedSound = 0x1008C;
constexpr uint32_t kRosterEntering = 0x200;
constexpr uint32_t kRosterEntered = 0x400;

// The name's first three characters without spaces and underscores.
void CompactName(const char* name, char* out) {
  // "A_B" becomes "AB". `out` needs room for four bytes, three characters and the terminator.
  int32_t n = 0;
  for (int32_t i = 0; i < kMaxNameLength && name[i] != 0; ++i) {
    if (name[i] != ' ' && name[i] != '_') out[n++] = name[i];
  }
  out[n] = 0;
}

bool IsReservedName(const char* name) {
  char compact[kMaxNameLength + 1];
  // Comparing the compacted form catches a reserved name that is padded or split by blanks; the
  // stored name keeps them.
  CompactName(name, compact);
  for (const be_u32& text : *ReservedNameTable) {
    if (std::strcmp(compact, GuestRecord<char>(text)) == 0) return true;
  }
  return false;
}

void EndEntry(NameEntryTask& w) {
  w.state = kOutro;
  w.length = kNameFinished;
  w.timer = 0;
  w.end_frame = w.frame.get();
  // An empty name gets its default before the reserved check, so the default is checked as well.
  if (w.name[0] == 0) std::memcpy(w.name, kDefaultName->data(), sizeof(w.name));
  if (IsReservedName(w.name)) {
    std::memcpy(w.name, kReplacementName->data(), sizeof(w.name));
    audio::PlaySound(kReplacedSound);
  } else {
    audio::PlaySound(kAcceptedSound);
  }
  // Comes last, so the record receives the name after any default or replacement.
  player::PlayerCopyShortText(-1, GuestPtrTo(w.name));
}

int32_t WholeSeconds(int32_t timer, int32_t unit) { return timer / unit; }

void StepEntry(NameEntryTask& w, int32_t old_timer) {
  w.timer = w.timer - 1;
  // Entry ends on a finished name or when the timer falls from 1 to 0.
  if (w.length == kNameFinished || w.timer < 1) {
    EndEntry(w);
    return;
  }
  const int32_t unit = tasks::ScaleByFrameFactorToInt(*WheelUnit);
  if (unit <= 0) return;  // no frame rate yet: no seconds to count
  const int32_t seconds = WholeSeconds(w.timer, unit);
  // Beeps when the whole second changes. With a unit of 60, going from 180 to 179 turns 3 into 2
  // and beeps; 119 and 59 follow.
  if (seconds != WholeSeconds(old_timer, unit) && seconds < kBeepSeconds) audio::PlaySound(kBeepSound);
}

void StepState(NameEntryTask& w, int32_t old_timer) {
  switch (w.state) {
    case kIntro:
      // Input is read before this step, so the first frame that accepts it is 122.
      if (w.frame >= kIntroFrames) w.state = kEntry;
      break;
    case kEntry:
      StepEntry(w, old_timer);
      break;
    case kLeaving:
      flow::SignalStepDone(kNameEntryStep);
      tasks::KillCurrentTask();
      break;
    // The outro has no step of its own; it lasts until UpdateWindowSlot sets kLeaving.
    default:
      break;
  }
}

void UpdateRosterWait(NameEntryTask& w) {
  w.roster_waiting = 0;
  if (roster::RosterFlagGate() != 0 && roster::RosterHasFlags(kRosterEntering) != 0) w.roster_waiting = 1;
  // Overrides the line above, but only once this player's entry has ended.
  if (w.state >= kOutro && roster::RosterHasFlags(kRosterEntered) != 0) w.roster_waiting = 0;
}

}  // namespace

void Task49Update(NameEntryPtr work) {
  if (NameEntrySetUp(work) != 0) return;
  NameEntryTask& w = *work;
  flow::SetClearColorPacked(kScreenTint);
  const tasks::PadInput& pad = *tasks::PadStateSlot(0);
  w.frame = w.frame + 1;
  // Old values are kept before anything moves: the position decides the wheel sound, the timer the
  // beep.
  const int32_t old_position = w.wheel_position;
  const int32_t old_timer = w.timer;
  // A new move is taken only from a wheel at rest, while a selection is read on every entry frame.
  if (w.state == kEntry && w.wheel_position == w.wheel_target) ReadWheelMoves(w, pad);
  if (w.state == kEntry) ReadSelection(w, pad);
  TurnWheel(w);
  StepState(w, old_timer);
  if (w.wheel_position != old_position) audio::PlaySound(kWheelSound);
  UpdateRosterWait(w);
  // Runs after the state and roster steps because the slots start their outros from this frame's
  // state and roster_waiting.
  UpdateNameEntrySlots(work);
  for (int32_t i = 0; i < kNameEntrySlotCount; ++i) scene::AdvanceSceneObjectAnimation(NameEntrySlotHandle(work, i));
}

}  // namespace korvend::name_entry
