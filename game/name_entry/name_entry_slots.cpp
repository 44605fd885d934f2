#include "game/name_entry/name_entry_slots.h"

#include "game/name_entry/image_constants_name_entry.h"
#include "game/name_entry/name_entry_models.h"
#include "game/roster/roster.h"
#include "generated/default/guest_thread.h"

namespace korvend::name_entry {
namespace {

// Stage words: 0 no object (or one left playing its outro), 1 created,
// 2 outro, 3 finished.
constexpr int32_t kStageNone = 0;
constexpr int32_t kStageShown = 1;
constexpr int32_t kStageOutro = 2;
constexpr int32_t kStageFinished = 3;

constexpr int32_t kFirstFrame = 1;
constexpr int32_t kFirstCharFrame = 90;
constexpr int32_t kRankFrame = 100;
constexpr uint32_t kRosterOutroDone = 0x400;

struct Slot {
  scene::SceneHandlePtr handle;
  NameEntrySlot& record;
};

Slot SlotOf(NameEntryPtr work, int32_t i) { return {NameEntrySlotHandle(work, i), work->slots[i]}; }

// Slot 11: the timer; its outro tells the roster this player is done.
void UpdateTimerSlot(NameEntryPtr work) {
  NameEntryTask& w = *work;
  Slot s = SlotOf(work, 11);
  if (s.record.stage == kStageNone && w.frame == kFirstFrame) {
    CreateSlotObject(s.handle, kTimerNode.address(), false);
    s.record.stage = kStageShown;
  } else if (s.record.stage == kStageShown && w.state == kOutro) {
    PlayOutro(s.handle);
    s.record.stage = kStageOutro;
  } else if (s.record.stage == kStageOutro && w.outro_done == 0 && scene::IsSceneObjectAnimationDone(s.handle) != 0) {
    w.outro_done = 1;
    roster::RosterSetFlags(kRosterOutroDone);
  }
}

// Slot 12: the window, whose outro ends the screen.
void UpdateWindowSlot(NameEntryPtr work) {
  NameEntryTask& w = *work;
  Slot s = SlotOf(work, 12);
  if (s.record.stage == kStageNone && w.frame == kFirstFrame) {
    CreateSlotObject(s.handle, kWindowNode.address(), true);
    s.record.stage = kStageShown;
  } else if (s.record.stage == kStageShown && w.state == kOutro && w.roster_waiting == 0 &&
             scene::IsSceneObjectAnimationDone(NameEntrySlotHandle(work, 11)) != 0) {
    PlayOutro(s.handle);
    s.record.stage = kStageOutro;
  } else if (s.record.stage == kStageOutro && scene::IsSceneObjectAnimationDone(s.handle) != 0) {
    w.state = kLeaving;
    s.record.stage = kStageFinished;
  }
}

// Slots 6, 7 and 8 mark the place of character n while the name has n.
void UpdateCharSlot(NameEntryPtr work, int32_t n) {
  static ImageConstant<NameText>* const nodes[] = {&kCharNode0, &kCharNode1, &kCharNode2};
  NameEntryTask& w = *work;
  Slot s = SlotOf(work, 6 + n);
  if (s.record.stage == kStageNone) {
    if (w.length == n && (n > 0 || w.frame >= kFirstCharFrame)) {
      CreateSlotObject(s.handle, nodes[n]->address(), true);
      s.record.stage = kStageShown;
    }
  } else if (w.length != n) {
    if (w.length == n + 1) {
      PlayOutro(s.handle);
    } else {
      scene::DestroySceneObject(s.handle);
    }
    s.record.stage = kStageNone;
  }
}

// Slot 5: the player's rank, on the node the player block names.
void UpdateRankSlot(NameEntryPtr work) {
  NameEntryTask& w = *work;
  Slot s = SlotOf(work, 5);
  if (s.record.stage != kStageNone || w.frame != kRankFrame) return;
  // The index comes from the player block, which saved data may have filled.
  const uint32_t index = w.node_index < kNameEntryNodeCount ? w.node_index.get() : 0u;
  scene::CreateSceneObjectWithNode(s.handle, kRankModelId, (*NameEntryNodeTable)[index], *kSceneObjectCreationFloat);
  GuestStackScratch place(3 * sizeof(be_f32));
  be_f32* xyz = place.as<be_f32>();
  xyz[0] = *kRankPlaceX;
  xyz[1] = *kRankPlaceY;
  xyz[2] = *WheelUnit;
  scene::SetSceneObjectPosition(s.handle, GuestPtr<be_f32>(place.address()));
  scene::SetSceneObjectLoop(s.handle, 1);
  s.record.stage = kStageShown;
}

// Slots 1 and 3: created on the first frame, outro when the entry ends.
void UpdateFrameSlot(NameEntryPtr work, int32_t i, uint32_t node, bool intro) {
  NameEntryTask& w = *work;
  Slot s = SlotOf(work, i);
  if (s.record.stage == kStageNone && w.frame == kFirstFrame) {
    CreateSlotObject(s.handle, node, intro);
    if (!intro) scene::SetSceneObjectLoop(s.handle, 1);
    s.record.stage = kStageShown;
  } else if (s.record.stage == kStageShown && w.state == kOutro) {
    PlayOutro(s.handle);
    if (!intro) scene::SetSceneObjectLoop(s.handle, 0);
    s.record.stage = kStageOutro;
  }
}

// Slot 4: shown while other participants are still entering their names.
void UpdateWaitSlot(NameEntryPtr work) {
  NameEntryTask& w = *work;
  Slot s = SlotOf(work, 4);
  if (s.record.stage != kStageNone || w.state != kOutro || w.roster_waiting == 0 || w.outro_done == 0) return;
  CreateSlotObject(s.handle, kWaitNode.address(), false);
  s.record.stage = kStageShown;
}

}  // namespace

void UpdateNameEntrySlots(NameEntryPtr work) {
  UpdateTimerSlot(work);
  UpdateWindowSlot(work);
  for (int32_t n = 0; n < kMaxNameLength; ++n) UpdateCharSlot(work, n);
  UpdateRankSlot(work);
  UpdateFrameSlot(work, 3, kFrameNode.address(), false);
  UpdateFrameSlot(work, 1, kTitleNode.address(), true);
  UpdateWaitSlot(work);
}

}  // namespace korvend::name_entry
