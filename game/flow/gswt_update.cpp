// 'GSWT' update: the set-up gate, the music, the figures, the choice and hold
// objects, the menu wait of front-end mode 3 and the end countdown.

#include "game/audio/sound_calls.h"
#include "game/draw/image_constants_draw.h"
#include "game/flow/gswt_task.h"
#include "game/flow/image_constants_sequence_screens.h"
#include "game/player/player_record_queries.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/scene_object.h"
#include "game/tasks/menu_input.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_manager.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/menu_result_screen.h"

namespace korvend::flow {
namespace {

constexpr uint32_t kMusicStart = 0;
constexpr uint32_t kMusicIntro = 1;
constexpr uint32_t kMusicDone = 2;
constexpr int32_t kIntroTrackTypeA = 0x5501430E;  // player type 0
constexpr int32_t kIntroTrackTypeB = 0x55014310;  // player type 2
constexpr int32_t kIntroTrackOther = 0x5501430F;
constexpr int32_t kSecondTrack = 0x55014343;
constexpr uint32_t kChoiceCue = 0x100EA;
constexpr uint32_t kChoiceButtonMask = 1;
constexpr int32_t kMenuFrontEndMode = 3;
constexpr int32_t kMenuHiddenSlots[] = {1, 4, 6};

// States of the choice and hold slots.
constexpr int32_t kObjectAbsent = 0;
constexpr int32_t kObjectIdle = 1;
constexpr int32_t kObjectPlaying = 2;

scene::SceneHandlePtr Slot(GswtWork& w, int32_t k) { return SlotHandle(w.slots[k]); }

// The countdown starts from QueryStreamPosition's result and drops by one per call. The start
// frame falls through and takes the first step itself, so a result of 3 plays the second track in
// the third call, and a result of 1 or less plays it in the same call as the intro. The done state
// keeps it from starting again.
void UpdateMusic(GswtWork& w) {
  if (w.music_state == kMusicStart) {
    const int32_t type = player::PlayerGetType(-1);
    const int32_t track = type == 0 ? kIntroTrackTypeA : type == 2 ? kIntroTrackTypeB : kIntroTrackOther;
    audio::PlayMusic(track);
    w.music_countdown = audio::QueryStreamPosition(track);
    w.music_state = kMusicIntro;
  }
  if (w.music_state != kMusicIntro) return;
  w.music_countdown = w.music_countdown - 1;
  if (w.music_countdown <= 0) {
    audio::PlayMusic(kSecondTrack);
    w.music_state = kMusicDone;
  }
}

// previous_choice must be the value from before this frame's toggle, because the idle state
// notices a change by comparing the two. Setting the state back to absent leads to the create case
// again, which picks the idle range for the current choice.
void UpdateChoiceObject(GswtWork& w, uint32_t previous_choice) {
  SequenceObjectSlot& slot = w.slots[kGswtChoiceSlot];
  const scene::SceneHandlePtr handle = SlotHandle(slot);
  const bool one = w.choice != 0u;
  switch (int32_t{slot.state}) {
    case kObjectAbsent:
      scene::CreateSceneObjectWithNode(handle, w.model_id, kGswtChoiceNode.address(), *draw::kDefaultLayer);
      scene::SetSceneObjectLoop(handle, 1);
      scene::SetSceneObjectAnimation(handle, one ? kChoiceIdleOneStart.address() : kChoiceIdleZeroStart.address(),
                                     one ? kChoiceIdleOneEnd.address() : kChoiceIdleZeroEnd.address());
      slot.state = kObjectIdle;
      break;
    case kObjectIdle:
      if (w.choice == previous_choice) break;
      // The change animation must not loop, as the playing state waits for its end.
      scene::SetSceneObjectLoop(handle, 0);
      scene::SetSceneObjectAnimation(handle,
                                     one ? kChoiceChangeOneStart.address() : kChoiceChangeZeroStart.address(),
                                     one ? kChoiceChangeOneEnd.address() : kChoiceChangeZeroEnd.address());
      slot.state = kObjectPlaying;
      break;
    case kObjectPlaying:
      if (scene::IsSceneObjectAnimationDone(handle) != 0) slot.state = kObjectAbsent;
      break;
    default:
      break;
  }
}

// Runs after the figure updates so that it sees the hold flag they leave for this frame. A press
// during the outro does not interrupt it: the object is destroyed first, and a flag still set then
// creates it anew in a later call.
void UpdateHoldObject(GswtWork& w) {
  SequenceObjectSlot& slot = w.slots[kGswtHoldSlot];
  const scene::SceneHandlePtr handle = SlotHandle(slot);
  const bool held = (w.figures[0].flags & kGswtHoldFlag) != 0u;
  if (slot.state == kObjectAbsent) {
    if (!held) return;
    scene::CreateSceneObjectWithAnimations(handle, w.model_id, kGswtHoldNode.address(), kIntroStartMarker.address(),
                                           kIntroEndMarker.address(), kLoopStartMarker.address(),
                                           kLoopEndMarker.address(), *scene::kWideStripWidth);
    scene::SetSceneObjectLoop(handle, 1);
    slot.state = kObjectIdle;
    return;
  }
  if (slot.state == kObjectIdle) {
    if (held) return;
    scene::SetSceneObjectLoop(handle, 0);
    scene::SetSceneObjectAnimation(handle, kOutroStartMarker.address(), kOutroEndMarker.address());
    slot.state = kObjectPlaying;
  }
  // A release falls through to here in the same call, so the test already applies to the outro
  // range just set.
  if (slot.state == kObjectPlaying && scene::IsSceneObjectAnimationDone(handle) != 0) {
    scene::DestroySceneObject(handle);
    slot.state = kObjectAbsent;
  }
}

// Front-end mode 3: false while the menu screen holds the task this frame.
bool UpdateMenuWait(GswtWork& w) {
  if (ui::GetFrontEndMode() != kMenuFrontEndMode) return true;
  // Returning false makes GswtTaskUpdate skip the end countdown and the frame count, so an armed
  // countdown stands still while the menu screen is busy.
  if (ui::MenuResultScreenBusy() != 0u) {
    ui::HandleMenuResultTwo();
    return false;
  }
  // Clearing menu_pending below makes this a one-time step; later frames leave here.
  if (w.menu_pending == 0u) return true;
  for (int32_t k : kMenuHiddenSlots) scene::SetSceneObjectNodeFlag(Slot(w, k), 0, 0);
  scene::CreateSceneObjectWithAnimation(Slot(w, kGswtMenuSlot), w.model_id, kGswtMenuNode.address(),
                                        kLoopStartMarker.address(), kLoopEndMarker.address(), *draw::kDefaultLayer);
  scene::SetSceneObjectLoop(Slot(w, kGswtMenuSlot), 1);
  w.menu_pending = 0;
  return true;
}

// Zero means not armed and never kills the task. A countdown of 3 goes 2, 1, 0 and kills it on the
// third counted frame.
void UpdateEndCountdown(GswtWork& w) {
  if (w.end_countdown <= 0) return;
  w.end_countdown = w.end_countdown - 1;
  if (w.end_countdown == 0) tasks::KillCurrentTask();
}

}  // namespace

void GswtTaskUpdate(GswtWorkPtr work) {
  if (GswtSetup(work) != 0u) return;
  GswtWork& w = *work;
  const uint32_t previous_choice = w.choice;
  const float axis = tasks::GetPadAxis(0, 8);
  UpdateMusic(w);
  for (int32_t index = 0; index < kGswtFigureCount; ++index) UpdateGswtFigure(w, index);
  // A press is looked for only in the idle state, so the choice cannot flip during the change
  // animation. The exclusive or swaps 0 and 1.
  if (w.slots[kGswtChoiceSlot].state == kObjectIdle && tasks::FindButtonPress(kChoiceButtonMask, 0) >= 0) {
    w.choice = w.choice ^ 1u;
    audio::PlaySound(kChoiceCue);
  }
  // Stored after the figure loop, so during UpdateGswtFigure the field still holds the value of
  // the previous completed pass.
  w.pad_axis = axis;
  UpdateChoiceObject(w, previous_choice);
  UpdateHoldObject(w);
  AdvanceSequenceSlots(w.slots, kGswtSlotCount);
  if (!UpdateMenuWait(w)) return;
  UpdateEndCountdown(w);
  w.frame_count = w.frame_count + 1u;
}

}  // namespace korvend::flow
