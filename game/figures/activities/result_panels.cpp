/*
 * Steps the result panels of the boards through their intro, loop and outro animations. Each side
 * slot keeps its own state and moves at most one state per pass, while the body's shared ending
 * flag tells the looping panels to leave. The update functions choose node names and layers by
 * mode and player, then hand them to the two step functions. On the stage result, the pass that
 * creates a panel also plays the appearance cue, so that cue is tied to the creation and not to a
 * timer.
 */
#include "game/figures/activities/result_panels.h"

#include "game/audio/sound_calls.h"
#include "game/figures/activities/activity_result_tally.h"
#include "game/figures/activities/image_constants_results.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/flow/game_state.h"
#include "game/flow/key_table.h"
#include "game/scene/scene_nodes.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"
#include "game/scene/scene_object_desc.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/game_overlay.h"
#include "game/ui/unlock_items.h"
#include "generated/default/guest_thread.h"

#include <cstddef>

namespace korvend::figures {
namespace {

constexpr uint32_t kLoopFlag = 0x10000;
constexpr uint32_t kGameMaskMuted = 3;
constexpr int32_t kOverlayFrontEndMode = 1;
constexpr int32_t kPairedMode = 1;
constexpr int32_t kComparedMode = 2;
constexpr int32_t kNoLeader = -1;

// Each value is the index of the first of two neighbouring labels: kLoop uses labels 2 and 3.
enum PanelPair : uint32_t { kIntro = 0, kLoop = 2, kOutro = 4 };

ActivityBody& Body(uint32_t body) { return *GuestRecord<ActivityBody>(body); }
// Slot numbers start at 1; a slot of 0 would index before the array.
ActivitySideSlot& Slot(uint32_t body, int32_t slot) { return Body(body).side_slots[slot - 1]; }

uint32_t Label(uint32_t k) { return kResultPanelLabels.address() + k * static_cast<uint32_t>(sizeof(core::ImageText<8>)); }

void Animate(scene::SceneHandlePtr handle, PanelPair pair) {
  scene::SetSceneObjectAnimation(handle, Label(pair), Label(pair + 1));
}

// The address of a name inside a panel set.
uint32_t NameAt(const ImageConstant<ResultPanelSet>& set, size_t offset, int32_t index = 0) {
  // Gives a guest address and not the text, as the node calls take addresses. Index 1 lands one
  // ResultName further on, which is the second player's name in a per-player field.
  return set.address() + static_cast<uint32_t>(offset) + static_cast<uint32_t>(index) * sizeof(ResultName);
}

// kAlone sets the intro by itself and leaves the loop to a later step; kThenLoop hands over both
// at once, so the caller needs no state for the change.
enum class Intro { kAlone, kThenLoop };

void CreatePanel(scene::SceneHandlePtr handle, uint32_t node_name, float layer, bool looping, Intro intro) {
  SetupResultObject(handle, node_name, layer, looping);
  if (intro == Intro::kAlone) {
    Animate(handle, kIntro);
  } else {
    scene::SetSceneObjectAnimations(handle, Label(kIntro), Label(kIntro + 1), Label(kLoop), Label(kLoop + 1));
  }
}

// What a first panel's state 0 creates: its node and layer, or no node
// when the panel stays unshown.
struct FirstPanel {
  uint32_t node;
  float layer;
};

// One step of first panel `g`. Answers whether it was created in this step.
bool StepFirstPanel(uint32_t body, int32_t g, FirstPanel panel, bool twin,
                    const ImageConstant<ResultPanelSet>& set) {
  // `g` picks both the slot and the per-player names, so it must be 0 or 1.
  ActivityBody& b = Body(body);
  ActivitySideSlot& s = Slot(body, kFirstPanelSlot + g);
  const scene::SceneHandlePtr handle = ResultSlotHandle(body, kFirstPanelSlot + g);
  const scene::SceneHandlePtr extra = ResultSlotHandle(body, kExtraObjectSlot);
  const bool own = g == b.player.get();
  bool created = false;
  switch (s.state.get()) {
    case 0:
      // Without a node the slot stays in state 0 and is tried again on the next pass.
      if (panel.node == 0u) break;
      CreatePanel(handle, panel.node, panel.layer, false, Intro::kAlone);
      s.state = 1;
      created = true;
      break;
    case 1:
      if (scene::IsSceneObjectAnimationDone(handle) != 0) s.state = 2;
      break;
    case 2:
      scene::SetSceneObjectLoop(handle, 1);
      Animate(handle, kLoop);
      if (twin && own) {
        // The extra object belongs to the player's own panel, so a twin board makes one and not
        // two. Its intro is replaced by the loop on the next line.
        CreatePanel(extra, NameAt(set, offsetof(ResultPanelSet, extra), g), set->pair_layer.get(), true, Intro::kAlone);
        Animate(extra, kLoop);
      }
      s.state = 3;
      break;
    case 3:
      // The ending flag is looked at in this state alone. If it is raised during the intro, the
      // panel still finishes the intro and enters its loop before the outro starts.
      if (b.ending.get() == 0) break;
      // Looping has to go off, since the next state waits for the outro to be done.
      scene::SetSceneObjectLoop(handle, 0);
      Animate(handle, kOutro);
      if (twin) scene::DestroySceneObject(extra);
      s.state = 4;
      break;
    case 4:
      if (scene::IsSceneObjectAnimationDone(handle) != 0) s.state = 5;
      break;
    case 5:
      // The state stays 5, so this call repeats on each pass until the board ends.
      scene::DestroySceneObject(handle);
      break;
    default:
      break;
  }
  // Runs in every state, including the pass that creates the panel.
  scene::AdvanceSceneObjectAnimation(handle);
  return created;
}

// The cue is told from column `g`'s side: with leader 1, column 1 gets the win cue and column 0
// the lose cue.
uint32_t SecondPanelCue(int32_t leader, int32_t g) {
  if (leader == kNoLeader) return kCueResultDraw;
  return leader == g ? kCueResultWin : kCueResultLose;
}

void StepSecondPanel(uint32_t body, int32_t g, const ImageConstant<ResultPanelSet>& set) {
  ActivityBody& b = Body(body);
  ActivitySideSlot& s = Slot(body, kSecondPanelSlot + g);
  const scene::SceneHandlePtr handle = ResultSlotHandle(body, kSecondPanelSlot + g);
  const int32_t leader = b.leader.get();
  switch (s.state.get()) {
    case 0: {
      // Paired mode has no winner to show, so the slot never leaves state 0.
      if (b.mode.get() == kPairedMode) break;
      if (leader == kNoLeader && g == 0) {
        s.state = 4;  // a tie's one panel is player 1's
      } else {
        const uint32_t node = leader == kNoLeader ? NameAt(set, offsetof(ResultPanelSet, tie))
                              : leader == g       ? NameAt(set, offsetof(ResultPanelSet, winner), g)
                                                  : NameAt(set, offsetof(ResultPanelSet, loser), g);
        CreatePanel(handle, node, set->pair_layer.get(), true, Intro::kThenLoop);
        s.state = 1;
      }
      // The player's own column's step cues the outcome, once.
      if (g == b.player.get() && flow::TestGameMaskWord(kGameMaskMuted) == 0u) audio::PlaySound(SecondPanelCue(leader, g));
      break;
    }
    case 1:
      // There is no separate loop state here, because the loop was queued behind the intro at
      // creation.
      if (b.ending.get() == 0) break;
      scene::SetSceneObjectLoop(handle, 0);
      Animate(handle, kOutro);
      s.state = 2;
      break;
    case 2:
      if (scene::IsSceneObjectAnimationDone(handle) != 0) s.state = 3;
      break;
    case 3:
      scene::DestroySceneObject(handle);
      s.state = 4;
      break;
    default:
      break;
  }
  scene::AdvanceSceneObjectAnimation(handle);
}

void PlayAppearanceCue() {
  if (flow::TestGameMaskWord(kGameMaskMuted) != 0u) return;
  audio::PlaySound(flow::IsGameFlag30() != 0u ? kCueStageResultFlag30 : kCueStageResult);
}

}  // namespace

// The caller must have a handle ready; the descriptor is scratch memory that lasts for this call.
void SetupResultObject(scene::SceneHandlePtr handle, uint32_t node_name, float layer, bool looping) {
  GuestStackScratch scratch(sizeof(scene::SceneObjectDesc));
  const uint32_t desc = scratch.address();
  scene::SceneObjectDesc& d = *GuestRecord<scene::SceneObjectDesc>(desc);
  d = scene::SceneObjectDesc{};  // the defaults keep the depth and pivot: no stack garbage in them
  scene::InitSceneObjectDesc(desc);
  d.model_id = flow::LookupKeyTable(kResultPanelModelKey);
  d.layer = layer;
  // The flag is added after the descriptor's init so that the init's own flags are kept.
  if (looping) d.flags = d.flags.get() | kLoopFlag;
  scene::SetupSceneObject(handle, GuestPtr<scene::SceneObjectDesc>(desc));
  scene::SelectSceneObjectNode(handle, node_name);
}

// The handle is the first field of a side slot, so the slot's address serves as the handle's
// address.
scene::SceneHandlePtr ResultSlotHandle(uint32_t body, int32_t slot) {
  return scene::SceneHandlePtr(body + static_cast<uint32_t>(offsetof(ActivityBody, side_slots)) +
                               static_cast<uint32_t>(slot - 1) * static_cast<uint32_t>(sizeof(ActivitySideSlot)));
}

uint32_t ResultSlotState(uint32_t body, int32_t slot) { return static_cast<uint32_t>(Slot(body, slot).state.get()); }

void UpdateSinglePanel(uint32_t body) {
  const ResultPanelSet& set = *kPanelBoardPanels;
  // The player's number is used as the slot offset, matching the one object that mode 0 creates at
  // init.
  StepFirstPanel(body, Body(body).player.get(), {NameAt(kPanelBoardPanels, offsetof(ResultPanelSet, own)),
                                                 set.own_layer.get()},
                 false, kPanelBoardPanels);
}

void UpdateTwinPanels(uint32_t body) {
  const ActivityBody& b = Body(body);
  for (int32_t g = 0; g < 2; ++g) {
    // The node starts at 0: in compared mode the other player's first panel is never created, and
    // their second panel alone shows the outcome.
    FirstPanel panel{0u, kPanelBoardPanels->own_layer.get()};
    if (g == b.player.get()) {
      panel.node = NameAt(kPanelBoardPanels, offsetof(ResultPanelSet, own));
    } else if (b.mode.get() == kPairedMode) {
      panel = {NameAt(kPanelBoardPanels, offsetof(ResultPanelSet, first), g), kPanelBoardPanels->pair_layer.get()};
    }
    StepFirstPanel(body, g, panel, true, kPanelBoardPanels);
    StepSecondPanel(body, g, kPanelBoardPanels);
  }
  // Advanced once after the loop, because both columns share the extra slot; inside the loop it
  // would run at double speed.
  scene::AdvanceSceneObjectAnimation(ResultSlotHandle(body, kExtraObjectSlot));
}

void UpdateStageResultPanel(uint32_t body) {
  const ActivityBody& b = Body(body);
  const int32_t p = b.player.get();
  const bool created = StepFirstPanel(
      body, p, {NameAt(kStageResultPanels, offsetof(ResultPanelSet, own)), kStageResultPanels->own_layer.get()}, false,
      kStageResultPanels);
  // Everything below happens in the creating pass alone, so the overlay entry and the unlock
  // counter are handled once per board.
  if (!created) return;
  PlayAppearanceCue();
  if (ui::GetFrontEndMode() == kOverlayFrontEndMode) {
    ui::GameOverlaySetEntry(flow::GetGameValueC(), stage_events::GetStageEventWordA(), b.columns[p][kColumnScore].get(),
                            b.columns[p][kColumnStatA].get());
  }
  // The ratio is compared as a signed word, so 0xFFFFFFFF counts as -1.
  if (static_cast<int32_t>(b.columns[p][kColumnRatio].get()) >= kGoodResultRatio) ui::AddUnlockCounter6();
}

void UpdateStageResultTwinPanels(uint32_t body) {
  const ActivityBody& b = Body(body);
  bool any_created = false;
  for (int32_t g = 0; g < 2; ++g) {
    // Three conditions must hold together for the dimmed name: the other player's column, paired
    // mode and flag 30 clear.
    const bool dimmed = g != b.player.get() && b.mode.get() == kPairedMode && flow::IsGameFlag30() == 0u;
    const uint32_t node = dimmed ? NameAt(kStageResultPanels, offsetof(ResultPanelSet, dimmed), g)
                                 : NameAt(kStageResultPanels, offsetof(ResultPanelSet, first), g);
    // The |= calls the step for both columns whatever the first one answers; a short-circuiting ||
    // would leave the second panel unstepped.
    any_created |= StepFirstPanel(body, g, {node, kStageResultPanels->pair_layer.get()}, true, kStageResultPanels);
    StepSecondPanel(body, g, kStageResultPanels);
  }
  scene::AdvanceSceneObjectAnimation(ResultSlotHandle(body, kExtraObjectSlot));
  // Two panels created in one pass still give a single cue.
  if (any_created) PlayAppearanceCue();
}

}  // namespace korvend::figures
