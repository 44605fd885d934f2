/*
 * Keeps the scene objects in the player's display slots in step with the record.
 * UpdatePlayerSceneSlots eases the meter, then runs one routine per slot and advances that slot's
 * animation; the emblem has its own entry point and lies outside that loop. A slot's step field is
 * the state of its small state machine, with 0 meaning that the object has still to be created.
 * Resident figures stay and change animation, while pop-ups are created and destroyed as their
 * trigger comes and goes.
 */
#include "game/player/player_scene_slots.h"

#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/player/image_constants_player_display.h"
#include "game/player/player_gauge_slots.h"
#include "game/player/player_slot_objects.h"
#include "game/scene/scene_nodes.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/ui_scene_desc.h"

#include <algorithm>

namespace korvend::player {
namespace {

constexpr int32_t kMeterRise = 5;
constexpr int32_t kMeterFall = 3;
// The table covers slots 0 to 12, which makes 13 the index of the emblem, the first slot after
// them.
constexpr int kSceneSlots = 13;
constexpr int kEmblemSlot = 13;
constexpr uint32_t kResidentModel0 = 0x2002C;
constexpr uint32_t kResidentModel9 = 0x20025;
constexpr uint32_t kBadgeModel = 0x20029;
constexpr uint32_t kMarkerModel = 0x2000F;
constexpr uint32_t kEmblemModels[] = {0x2001D, 0x2001E};

scene::SceneHandlePtr Handle(PartSlot& slot) { return SlotHandle(slot); }
void Play(PartSlot& slot, const ImageConstant<DisplayAnim>& anim) { PlaySlot(slot, anim); }
void Create(PartSlot& slot, uint32_t flags, uint32_t model) { CreateSlot(slot, flags, model); }
bool Status(const PlayerRecord& r) { return InSpecialMode(r); }

// A resident figure's four animations.
struct ResidentAnims {
  const ImageConstant<DisplayAnim>& idle;
  const ImageConstant<DisplayAnim>& active_start;
  const ImageConstant<DisplayAnim>& active_loop;
  const ImageConstant<DisplayAnim>& close;
};
const ResidentAnims kResident0 = {kResidentIdleAnim, kResidentActiveStartAnim, kResidentActiveLoopAnim,
                                  kResidentCloseAnim};
const ResidentAnims kResident9 = {kResident9IdleAnim, kResident9ActiveStartAnim, kResident9ActiveLoopAnim,
                                  kResident9CloseAnim};

void EaseMeter(PlayerRecord& r) {
  // The meter rises faster than it falls and stops on the target: from 18 to 20 takes one call,
  // while 20 to 12 goes 17, 14, 12.
  if (r.meter_shown < r.meter_target) r.meter_shown = std::min(r.meter_shown + kMeterRise, int32_t{r.meter_target});
  if (r.meter_shown > r.meter_target) r.meter_shown = std::max(r.meter_shown - kMeterFall, int32_t{r.meter_target});
}

// A resident figure: idle, active while the status flag is set, then its
// closing animation back to idle (or straight back to active).
void StepResident(PlayerRecord& r, PartSlot& slot, uint32_t model, const ResidentAnims& anims) {
  be_i32& state = slot.step;
  switch (state) {
    case 0:
      Create(slot, kCreateLooping, model);
      state = 1;
      // Creation and the first idle animation happen in the same call, so the new object is not
      // left without one.
      [[fallthrough]];
    case 1:
      scene::SetSceneObjectLoop(Handle(slot), 1);
      Play(slot, anims.idle);
      state = 2;
      [[fallthrough]];
    case 2:
      if (Status(r)) state = 3;
      break;
    case 3:
      scene::SetSceneObjectLoop(Handle(slot), 1);
      // The first pair of names is the opening range, the second the range that loops after it.
      scene::SetSceneObjectAnimations(Handle(slot), StartOf(anims.active_start), EndOf(anims.active_start),
                                      StartOf(anims.active_loop), EndOf(anims.active_loop));
      state = 4;
      if (!Status(r)) state = 5;
      break;
    case 4:
      if (!Status(r)) state = 5;
      break;
    case 5:
      // Looping has to be off for the closing animation to come to an end, which the next state
      // waits for.
      scene::SetSceneObjectLoop(Handle(slot), 0);
      Play(slot, anims.close);
      state = 6;
      [[fallthrough]];
    case 6:
      if (scene::IsSceneObjectAnimationDone(Handle(slot)) != 0) state = 1;
      // Tested after the end of the animation, so a status that is set again wins and skips the
      // idle state.
      if (Status(r)) state = 3;
      break;
    default:
      break;
  }
}

// A pop-up: created when its trigger rises, opened, looped while it holds,
// closed and destroyed; a trigger gone while it opens skips the closing,
// one back while it closes opens it again.
void StepPopup(PartSlot& slot, bool trigger, uint32_t model, uint32_t node) {
  be_i32& state = slot.step;
  switch (state) {
    case 0:
      if (trigger) state = 1;
      break;
    case 1:
      Create(slot, 0, model);
      // Chooses which node of the model this pop-up shows; pop-ups can therefore share a model.
      scene::SelectSceneObjectNode(Handle(slot), node);
      state = 2;
      [[fallthrough]];
    case 2:
      Play(slot, kPopupOpenAnim);
      state = 3;
      [[fallthrough]];
    case 3:
      if (scene::IsSceneObjectAnimationDone(Handle(slot)) != 0) state = 4;
      // Overrides the line above: without the trigger the pop-up goes straight to destruction even
      // if its opening has just ended.
      if (!trigger) state = 8;
      break;
    case 4:
      scene::SetSceneObjectLoop(Handle(slot), 1);
      Play(slot, kPopupLoopAnim);
      state = 5;
      [[fallthrough]];
    case 5:
      if (!trigger) state = 6;
      break;
    case 6:
      scene::SetSceneObjectLoop(Handle(slot), 0);
      Play(slot, kPopupCloseAnim);
      state = 7;
      [[fallthrough]];
    case 7:
      if (scene::IsSceneObjectAnimationDone(Handle(slot)) != 0) state = 8;
      // Goes back to the opening, not to creation, since the object still exists until state 8.
      if (trigger) state = 2;
      break;
    case 8:
      scene::DestroySceneObject(Handle(slot));
      // State 0 looks at the trigger again, so a later rise builds a new object.
      state = 0;
      break;
    default:
      break;
  }
}

// The names lie one after another, so the k-th is k name sizes past the first.
uint32_t PopupNode(int k) { return kPopupNodes.address() + static_cast<uint32_t>(k) * sizeof(DisplayName); }

using SlotRoutine = void (*)(RecordPtr);

// Indexed by slot number: the update loop advances slot i right after routine i, so entries have
// to stay in slot order.
constexpr SlotRoutine kSlotRoutines[kSceneSlots] = {
    UpdateResidentSlot0, UpdateDialSlot,     UpdatePopupSlot2,    UpdatePopupSlot3,  UpdateAlertSlot,
    UpdateGaugeFrameSlot, UpdateGaugeFillSlot, UpdatePopupSlot7,  UpdateMeterBarSlot, UpdateResidentSlot9,
    UpdateMeterWarningSlot, UpdateBadgeSlot,  UpdateFrontEndMarkerSlot};

// The emblem's animation of a roster mode; a mode outside the table keeps
// the model's own range.
void PlayEmblem(PartSlot& slot, int32_t mode) {
  if (mode < 0 || mode >= static_cast<int32_t>(kEmblemAnim->size())) {
    scene::SetSceneObjectAnimation(Handle(slot), 0, 0);
    return;
  }
  const uint32_t start = kEmblemAnim.address() + static_cast<uint32_t>(mode) * sizeof(DisplayAnim);
  // The end name directly follows the start name within the table entry.
  scene::SetSceneObjectAnimation(Handle(slot), start, start + sizeof(DisplayName));
}

// Sets the subtree flag on the emblem nodes except the one for the record's type and variant.
void HideOtherEmblems(PlayerRecord& r, PartSlot& slot) {
  for (int j = 0; j < kEmblemTypes; ++j) {
    for (int k = 0; k < kEmblemVariants; ++k) {
      if (j == r.type && k == r.variant) continue;
      // Names are grouped by type, then variant: with four variants, type 2 and variant 1 would be
      // entry 9.
      const uint32_t name = kEmblemNode.address() + static_cast<uint32_t>(j * kEmblemVariants + k) * sizeof(DisplayName);
      scene::SetSceneObjectSubtreeFlag(Handle(slot), scene::FindSceneObjectNode(Handle(slot), name), 1);
    }
  }
}

}  // namespace

void UpdateResidentSlot0(RecordPtr record) { StepResident(*record, record->slots[0], kResidentModel0, kResident0); }

void UpdateResidentSlot9(RecordPtr record) { StepResident(*record, record->slots[9], kResidentModel9, kResident9); }

void UpdatePopupSlot2(RecordPtr record) {
  // Slots 2 and 3 use the same model and differ in node and trigger.
  StepPopup(record->slots[2], (record->flags & kPlayerFadeIn) != 0, 0x2002A, PopupNode(0));
}

void UpdatePopupSlot3(RecordPtr record) { StepPopup(record->slots[3], Status(*record), 0x2002A, PopupNode(1)); }

void UpdatePopupSlot7(RecordPtr record) { StepPopup(record->slots[7], Status(*record), 0x20023, PopupNode(2)); }

void UpdateBadgeSlot(RecordPtr record) {
  PartSlot& slot = record->slots[11];
  // Step 1 marks the badge as made, so later calls return here and do not create it again.
  if (flow::IsGameFlag23() == 0 || slot.step != 0) return;
  Create(slot, kCreateLooping, kBadgeModel);
  scene::SelectSceneObjectNode(Handle(slot), kBadgeNodes.address() + (record->index == 0 ? 0u : sizeof(DisplayName)));
  slot.step = 1;
}

void UpdateFrontEndMarkerSlot(RecordPtr record) {
  PartSlot& slot = record->slots[12];
  if (ui::FrontEndModeIsOneOrThree() == 0 || slot.step != 0) return;
  // Fills its own description, as this object also needs a position and scale, which Create does
  // not take.
  ui::DefaultSceneDesc desc;
  desc->flags = desc->flags | kCreateLooping;
  desc->model_id = kMarkerModel;
  desc->position[0] = *kMarkerX;
  desc->position[1] = *kMarkerY;
  desc->position[2] = *math::kZero;
  desc->scale[0] = *kMarkerScale;
  desc->scale[1] = *kMarkerScale;
  desc->scale[2] = *math::kOne;
  desc->layer = *kDisplayLayer;
  scene::SetupSceneObject(Handle(slot), desc.ptr());
  scene::SetSceneObjectAnimations(Handle(slot), StartOf(kPopupOpenAnim), EndOf(kPopupOpenAnim), StartOf(kPopupLoopAnim),
                                  EndOf(kPopupLoopAnim));
  slot.step = 1;
}

void UpdatePlayerSceneSlots(RecordPtr record) {
  EaseMeter(*record);
  for (int i = 0; i < kSceneSlots; ++i) {
    kSlotRoutines[i](record);
    // Runs after the routine, so an animation chosen in this call is already advanced by it.
    scene::AdvanceSceneObjectAnimation(Handle(record->slots[i]));
  }
}

// Shows the emblem when the roster mode changes, plays its animation once and removes it. Type and
// variant are read when the object is built, so a later change of either shows with the next
// emblem.
void UpdateEmblemSlot(RecordPtr record) {
  PlayerRecord& r = *record;
  PartSlot& slot = r.slots[kEmblemSlot];
  const bool changed = r.roster_mode != r.roster_mode_prev;
  switch (slot.step) {
    case 0:
      scene::DestroySceneObject(Handle(slot));
      // Mode 0 can start an emblem here, but in step 2 it does not restart one that is already
      // showing.
      if (changed && r.roster_mode >= 0) slot.step = 1;
      break;
    case 1:
      // The first player's record uses the first model; any other index uses the second.
      Create(slot, 0, kEmblemModels[r.index == 0 ? 0 : 1]);
      HideOtherEmblems(r, slot);
      PlayEmblem(slot, r.roster_mode);
      slot.step = 2;
      break;
    case 2:
      if (r.roster_mode > 0 && changed) slot.step = 1;
      // A finished animation returns to step 0, where the next call destroys the object.
      if (scene::IsSceneObjectAnimationDone(Handle(slot)) != 0) slot.step = 0;
      break;
    default:
      break;
  }
}

}  // namespace korvend::player
