/*
 * Runs the four scene items as state machines over the shared selection work area. The main figure
 * leads: it opens the choosing phase and the choice input, starts the model's switch-out and
 * confirm moves, and reports when the closing animation is over. The side figure follows the same
 * selection flag and closing phase but changes neither. All items must be updated before the model
 * in an update, because the model's rebuild clears the selection flag that both figures read.
 */
#include "game/score/msel_figures.h"

#include "game/audio/sound_calls.h"
#include "game/flow/key_table.h"
#include "game/scene/scene_nodes.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/score/image_constants_scene_tasks.h"
#include "game/score/msel_model.h"
#include "game/score/msel_work.h"
#include "generated/default/guest_pointer.h"

#include <algorithm>

namespace korvend::score {
namespace {

constexpr int32_t kCreate = 0;
constexpr int32_t kIntro = 1;  // also a turn: the next idle follows it
constexpr int32_t kIdle = 2;
constexpr int32_t kConfirm = 3;
constexpr int32_t kBackdropShown = 1;
constexpr int32_t kBackdropPlayed = 2;
constexpr int32_t kBackdropVariant = 2;

// Pair offsets within one type's group. The main figure has a turn and an idle for each side, so
// the side (0 or 1) is added to those offsets; the side figure has two turns but a single idle.
constexpr size_t kMainTurn = 0, kMainIdle = 2, kMainConfirm = 4;
constexpr size_t kSideTurn = 0, kSideIdle = 2, kSideConfirm = 3;

scene::SceneHandlePtr Handle(MselWork& w, int32_t item) { return GuestPtrTo(&w.items[item].object); }

size_t Type(const MselWork& w) { return static_cast<size_t>(std::clamp(w.selection.get(), 0, kMselTypeCount - 1)); }
size_t Side(const MselWork& w) { return w.side != 0 ? 1u : 0u; }

template <size_t N>
void StartPair(scene::SceneHandlePtr object, const ImageConstant<std::array<ScoreName, N>>& table, size_t pair) {
  // The table is flat, two names to a pair: pair 3 uses names 6 and 7.
  scene::SetSceneObjectAnimation(object, NameAt(table, 2 * pair), NameAt(table, 2 * pair + 1));
}
void StartMain(MselWork& w, size_t pair) {
  StartPair(Handle(w, kMselMainItem), MselMainFigureAnimations, Type(w) * kMselMainPairs + pair);
}
void StartSide(MselWork& w, size_t pair) {
  StartPair(Handle(w, kMselSideItem), MselSideFigureAnimations, Type(w) * kMselSidePairs + pair);
}

// Only the chosen variant's part is shown.
void ShowVariantPart(MselWork& w) {
  const scene::SceneHandlePtr object = Handle(w, kMselMainItem);
  for (int32_t k = 0; k < kMselVariantCount; ++k) {
    const uint32_t node = scene::FindSceneObjectNode(object, NameAt(MselVariantParts, static_cast<size_t>(k)));
    // The flag is 1 on the three parts to hide and 0 on the chosen one. All four are written on
    // each update, so a variant change needs no state of its own.
    scene::SetSceneObjectSubtreeFlag(object, node, w.variant != k ? 1u : 0u);
  }
}

void CreateItem(MselWork& w, int32_t item, uint32_t model, float scale) {
  scene::CreateSceneObjectWithNode(Handle(w, item), model, NameAt(MselItemNodes, static_cast<size_t>(item)), scale);
}

}  // namespace

void UpdateMselMainFigure(uint32_t work) {
  MselWork& w = *GuestRecord<MselWork>(work);
  MselItem& item = w.items[kMselMainItem];
  const scene::SceneHandlePtr object = Handle(w, kMselMainItem);
  switch (item.state.get()) {
    case kCreate:
      CreateItem(w, kMselMainItem, kMselMainModel, *kMselBase);
      StartPair(object, SceneSharedPairs, 0);
      item.state = kIntro;
      break;
    case kIntro:
      if (scene::IsSceneObjectAnimationDone(object) == 0) break;
      // Also reached after a turn, when the timer may already have run out. The task then sets the
      // phase back to closing later in the same update, and the idle state goes on to the confirm
      // animation.
      w.phase = kMselChoosing;
      StartMain(w, kMainIdle + Side(w));
      // The counter is shared with the model's moves. The task adds one at the end of the update,
      // so the first idle update sees 1.
      w.counter = 0;
      item.state = kIdle;
      break;
    case kIdle:
      // Input is read before the items are updated, so buttons first count on the update after
      // this flag is set.
      if (w.counter > 0) w.flags = w.flags | kMselChoiceInput;
      if ((w.flags & kMselSelectionChanged) != 0u) {
        // Starts the model's move at its first step, since UpdateMselModel runs later in this same
        // update. Input stays closed until the turn has played and the figure is idle again.
        w.counter = 1;
        w.flags = w.flags & ~kMselChoiceInput;
        w.model_phase = kMselModelSwitchOut;
        StartMain(w, kMainTurn + Side(w));
        item.state = kIntro;
      }
      // Tested after the selection change, so closing wins if both hold.
      if (w.phase == kMselClosing) {
        w.counter = 1;
        w.model_phase = kMselModelConfirmed;
        audio::PlaySound(kMselConfirmSound);
        StartMain(w, kMainConfirm);
        item.state = kConfirm;
      }
      break;
    case kConfirm:
      if (scene::IsSceneObjectAnimationDone(object) != 0) w.flags = w.flags | kMselClosingDone;
      break;
    default:
      break;
  }
  // Comes after the switch so that on the first update the object has already been made.
  ShowVariantPart(w);
}

void UpdateMselSideFigure(uint32_t work) {
  MselWork& w = *GuestRecord<MselWork>(work);
  MselItem& item = w.items[kMselSideItem];
  const scene::SceneHandlePtr object = Handle(w, kMselSideItem);
  // Unlike the main figure, creation runs straight on into the switch, so the intro is checked for
  // its end in the same update.
  if (item.state == kCreate) {
    CreateItem(w, kMselSideItem, flow::LookupKeyTable(kMselSceneModelKey), *kMselBackdropScale);
    StartPair(object, SceneSharedPairs, 0);
    item.state = kIntro;
  }
  switch (item.state.get()) {
    case kIntro:
      if (scene::IsSceneObjectAnimationDone(object) == 0) break;
      scene::SetSceneObjectLoop(object, 1);
      StartSide(w, kSideIdle);
      item.state = kIdle;
      break;
    case kIdle:
      if ((w.flags & kMselSelectionChanged) != 0u) {
        // The idle loops, but the turn must play through once: the intro state waits for it to end
        // before it starts the next idle.
        scene::SetSceneObjectLoop(object, 0);
        StartSide(w, kSideTurn + Side(w));
        item.state = kIntro;
      }
      if (w.phase == kMselClosing) {
        scene::SetSceneObjectLoop(object, 0);
        StartSide(w, kSideConfirm);
        item.state = kConfirm;
      }
      break;
    default:
      break;
  }
}

void UpdateMselBackdrop(uint32_t work, int32_t index) {
  MselWork& w = *GuestRecord<MselWork>(work);
  MselItem& item = w.items[index];
  switch (item.state.get()) {
    case kCreate:
      CreateItem(w, index, flow::LookupKeyTable(kMselSceneModelKey), *kMselBackdropScale);
      item.state = kBackdropShown;
      break;
    case kBackdropShown:
      // Each backdrop leaves this state once. Choosing another variant afterwards neither stops
      // nor replays the animation, and for item 1 leaving the state also ends the caption.
      if (w.variant != kBackdropVariant) break;
      StartPair(Handle(w, index), SceneSharedPairs, 1);
      item.state = kBackdropPlayed;
      break;
    default:
      break;
  }
}

}  // namespace korvend::score
