// 'GSWT': creation, the loads of the init, the one-time set-up of the
// fourteen objects and the figures' paths, the exit and the end.

#include "game/draw/asset_slots.h"
#include "game/draw/image_constants_draw.h"
#include "game/effects/sprite_batch_task.h"
#include "game/flow/game_state.h"
#include "game/flow/gswt_task.h"
#include "game/flow/image_constants_sequence_screens.h"
#include "game/flow/key_table.h"
#include "game/math/image_constants_math.h"
#include "game/models/model_registry.h"
#include "game/figures/draw_pass_switches.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/linked_objects.h"
#include "game/object_pool/param_sets/param_set_override.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_records.h"
#include "game/score/slot_bank_operations.h"
#include "game/figures/task47_entries.h"
#include "game/views/view_angle.h"
#include "game/render/gl/gl_gpu_lock.h"
#include "game/screen_effects/screen_effect_task.h"
#include "game/roster/roster.h"
#include "game/scene/model_instance_life.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_object.h"
#include "game/sprites/sprite_package_load.h"
#include "game/sprites/sprite_package_table.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_manager.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/menu_result_screen.h"
#include "game/ui/menu_select_screen.h"
#include "generated/default/function_table.h"

#include <cstring>

namespace korvend::flow {

// These records lie outside the work area, so the memset in GswtSetup leaves them alone and the
// figures can point into them.
GuestGlobal<GswtPathRecords> gGswtPathRecords{"GswtPathRecords", PinnedAt{0x847673E8}};
GuestGlobal<be_u32> gGswtPathFlags{"GswtPathFlags", PinnedAt{0x8476749C}};

namespace {

constexpr int32_t kGswtTaskGroup = 5;
constexpr int32_t kMenuFrontEndMode = 3;
constexpr int32_t kLoadingParamSet = 28;
constexpr uint32_t kLoadingTask47Key = 4;
constexpr uint32_t kLoadingSlotValues = 0x400;
constexpr uint32_t kPlaySlotValues = 0x200;
constexpr uint32_t kMenuModelKey = 0x50000;
constexpr int32_t kPlayerTypeA = 0;
constexpr int32_t kPlayerTypeB = 2;
// Slots whose nodes the menu hides in front-end mode 3.
constexpr int32_t kMenuHiddenSlots[] = {1, 4, 6};

// Offsets into GswtNodeTables: the three player tables, the slot node words
// (slots 0, 1, 2, 13) and their roster-play set; then the words of a table.
constexpr uint32_t kSoloNodeTable = 0x00;
constexpr uint32_t kFirstPlayerNodeTable = 0x28;
constexpr uint32_t kSecondPlayerNodeTable = 0x50;
// Each player table is ten words, 0x28 bytes, with its last word at 0x24; three of them end at
// 0x78. The roster-play set follows four words later, at 0x88.
constexpr uint32_t kSlotNodeWords = 0x78;
constexpr uint32_t kRosterSlotNodeOffset = 16;
constexpr uint32_t kOwnDefaultNode = 0x0;
constexpr uint32_t kOwnTypeANode = 0x4;
constexpr uint32_t kOwnTypeBNode = 0x8;
constexpr uint32_t kOwnVariantNodes = 0xC;  // variant 0, then 1, 2, 3
constexpr uint32_t kOwnRosterNode = 0x1C;
constexpr uint32_t kOtherGateNode = 0x20;
constexpr uint32_t kOtherFlagNode = 0x24;

constexpr int32_t kSoloPath = 0;

uint32_t Word(uint32_t address) { return *GuestRecord<be_u32>(address); }

uint32_t NodeTable(uint32_t offset) { return GswtNodeTables.address() + offset; }

scene::SceneHandlePtr Slot(GswtWork& w, int32_t k) { return SlotHandle(w.slots[k]); }

// Asset slot, scene bank slot and sprite packages must all have finished; one that still loads
// holds back the whole set-up.
bool LoadsPending() {
  if (draw::IsAssetSlotLoading(kGswtAssetSlot) != 0) return true;
  if (scene::GetSceneBankSlotState(kGswtSceneBankSlot) != 0) return true;
  for (int32_t package : kGswtSpritePackages) {
    if (sprites::IsSpritePackageLoading(package) != 0) return true;
  }
  return false;
}

void FillPathRecordsOnce() {
  // The flag outlives the task, so a later run reuses the records as they stand.
  if ((*gGswtPathFlags & kGswtPathsFilled) != 0u) return;
  *gGswtPathRecords = *kGswtPathFill;
  *gGswtPathFlags = *gGswtPathFlags | kGswtPathsFilled;
}

GuestPtr<GswtPath> PathRecord(int32_t index) { return GuestPtrTo(&gGswtPathRecords->paths[index]); }

// The own table, and in roster play the other player's table and the paths.
uint32_t ChoosePlayerTables(GswtWork& w) {
  if (w.roster_play == 0u) {
    // Zero means there is no other table; CreateSlotObjects reads it in roster play only.
    w.other_table = 0;
    w.figures[0].path = PathRecord(kSoloPath);
    w.figures[1].path = GuestPtr<GswtPath>();  // no second figure outside roster play
    return NodeTable(kSoloNodeTable);
  }
  // Id 0 takes the table at 0x28 with paths 1 and 4, and the other table is at 0x50. Another id
  // takes 0x50 with paths 3 and 2, and the other table is at 0x28.
  const bool first = player::PlayerGetId() == 0;
  w.other_table = NodeTable(first ? kSecondPlayerNodeTable : kFirstPlayerNodeTable);
  w.figures[0].path = PathRecord(first ? 1 : 3);
  w.figures[1].path = PathRecord(first ? 4 : 2);
  return NodeTable(first ? kFirstPlayerNodeTable : kSecondPlayerNodeTable);
}

// Creates a slot's object with a marker pair for the intro and one for the loop, then turns
// looping on.
void Anim(GswtWork& w, int32_t k, uint32_t model, uint32_t node, float layer) {
  scene::CreateSceneObjectWithAnimations(Slot(w, k), model, node, kIntroStartMarker.address(),
                                         kIntroEndMarker.address(), kLoopStartMarker.address(),
                                         kLoopEndMarker.address(), layer);
  scene::SetSceneObjectLoop(Slot(w, k), 1);
}

// Type 2 reads the word at 0x8 and type 0 the one at 0x4; other types use the default at 0x0.
uint32_t OwnPlayerNode(uint32_t own) {
  const int32_t type = player::PlayerGetType(-1);
  if (type == kPlayerTypeB) return Word(own + kOwnTypeBNode);
  return Word(own + (type == kPlayerTypeA ? kOwnTypeANode : kOwnDefaultNode));
}

uint32_t OwnVariantNode(uint32_t own) {
  const int32_t variant = player::PlayerGetVariant(-1);
  // Variants outside 1 to 3 use entry 0. Variant 2 reads the word at 0xC + 4 * 2 = 0x14.
  const uint32_t index = (variant >= 1 && variant <= 3) ? static_cast<uint32_t>(variant) : 0u;
  return Word(own + kOwnVariantNodes + 4 * index);
}

// Needs the model id, the roster flags and the other table to be set already. A slot given no
// object here keeps the zeroes from the set-up's memset.
void CreateSlotObjects(GswtWork& w, uint32_t own) {
  const uint32_t model = w.model_id;
  const float zero = *math::kZero;
  const float layer = *draw::kDefaultLayer;
  const bool roster = w.roster_play != 0u;
  // Slots 0, 1, 2 and 13 use consecutive words, so slot 13 reads 0x78 + 12 = 0x84, or 0x94 in
  // roster play.
  const uint32_t words = NodeTable(kSlotNodeWords + (roster ? kRosterSlotNodeOffset : 0u));

  scene::CreateSceneObjectWithNode(Slot(w, 0), model, Word(words), zero);
  scene::SetSceneObjectLoop(Slot(w, 0), 1);
  Anim(w, 1, model, Word(words + 4), zero);
  scene::CreateSceneObjectWithNode(Slot(w, 2), model, Word(words + 8), zero);
  if (roster) Anim(w, 3, model, Word(own + kOwnRosterNode), zero);
  Anim(w, 4, model, OwnPlayerNode(own), zero);
  Anim(w, 6, model, OwnVariantNode(own), zero);
  if (roster && roster::RosterCheckGate() == 0u) Anim(w, 8, model, Word(w.other_table + kOtherGateNode), zero);
  // roster_flag_8 is the value stored at set-up, whereas flag 0x80 is asked for at this moment.
  if (roster && w.roster_flag_8 != 0u && roster::RosterHasFlags(0x80) == 0u) {
    Anim(w, 9, model, Word(w.other_table + kOtherFlagNode), zero);
  }
  if (ui::GetFrontEndMode() == kMenuFrontEndMode) {
    // In front-end mode 3 the menu slot comes from a different model, so both the model and the
    // node are replaced.
    Anim(w, kGswtMenuSlot, LookupKeyTable(kMenuModelKey), kGswtFrontEndMenuNode.address(), layer);
  } else {
    Anim(w, kGswtMenuSlot, model, kGswtMenuNode.address(), layer);
  }
  Anim(w, 13, model, Word(words + 12), layer);
}

void DetachFigureEffects(GswtFigure& figure) {
  for (be_u32* effect : {&figure.effect_a, &figure.effect_b}) {
    if (*effect == 0u) continue;
    effects::DetachLinkedObject(GuestPtrTo(effect).address());
    *effect = 0u;
  }
}

}  // namespace

uint32_t CreateGswtTask() {
  tasks::TaskPtr record = tasks::CreateTaggedTask(kGswtTag, sizeof(GswtWork), kGswtTaskGroup);
  return tasks::SetTaskHandlers(record, GuestAddressOf<&GswtInit>(), GuestAddressOf<&GswtTaskUpdate>(),
                                GuestAddressOf<&GswtExit>(), GuestAddressOf<&GswtDraw>());
}

// Starts the loads and returns without waiting. The two fields are cleared here because GswtSetup
// reads setup_done before it clears the rest of the work area.
void GswtInit(GswtWorkPtr work) {
  draw::AcquireAssetSlot(kGswtAssetSlot);
  scene::AcquireSceneBankSlot(kGswtSceneBankSlot);
  for (int32_t package : kGswtSpritePackages) sprites::RequestSpritePackage(package);
  work->setup_done = 0;
  work->menu_pending = 0;
}

// Returns 1 while loads are pending, so the caller has to call again, and 0 once the set-up is
// done. Further calls then change nothing.
uint32_t GswtSetup(GswtWorkPtr work) {
  GswtWork& w = *work;
  if (w.setup_done != 0u) return 0;
  if (LoadsPending()) return 1;

  // Both early returns come before this line, so each enable is matched by the disable at the end.
  render::EnableGpuLocking();
  FillPathRecordsOnce();
  // Clears setup_done and the figures too, so it has to precede every write to the work area
  // below.
  std::memset(static_cast<void*>(&w), 0, sizeof(w));
  models::CreateModelRegistryTask(0);
  effects::CreateSpriteBatchTask(0);
  effects::CreateEffectManagerTask(0);

  w.roster_play = static_cast<uint8_t>(IsGameFlag23());
  w.roster_flag_8 = static_cast<uint8_t>(roster::RosterHasFlags(8));
  w.roster_flag_20 = static_cast<uint8_t>(roster::RosterHasFlags(0x20));
  w.pad_axis = tasks::GetPadAxis(0, 8);

  // The key depends on roster_play, which therefore has to be read first.
  w.model_id = LookupKeyTable(w.roster_play != 0u ? *kGswtRosterModelKey : *kGswtModelKey);
  const uint32_t own = ChoosePlayerTables(w);
  CreateSlotObjects(w, own);

  views::SetViewAngle(*kGswtViewAngle);
  // Asks for figure 0; its model is made later by UpdateGswtFigure.
  w.figures[0].shown = 1;
  object_pool::ForceParamSetIndex(kLoadingParamSet);
  figures::StartTask47Entry(kLoadingTask47Key);
  score::SetSlotBankSlotValues(kLoadingSlotValues);
  figures::SetBrmvModeByte(1);
  // Reduces the game byte to 0 or 1. GswtExit writes it back from choice, where a value other than
  // 1 becomes 0.
  w.choice = GetGameByteH() != 0u ? 1u : 0u;

  if (ui::GetFrontEndMode() == kMenuFrontEndMode) {
    ui::OpenMenuScreenService();
    for (int32_t k : kMenuHiddenSlots) scene::SetSceneObjectNodeFlag(Slot(w, k), 0, 1);
    w.menu_pending = 1;
  }

  // Set last, after the memset and the object creation, so that the flag stands for a complete
  // set-up.
  w.setup_done = 1;
  render::DisableGpuLocking();
  return 0;
}

// Undoes the set-up: the objects, figures and effects go first, then the loads they were built
// from are released. The parameter override, slot values and mode byte leave their loading
// settings, with the slot values going from 0x400 to 0x200.
void GswtExit(GswtWorkPtr work) {
  GswtWork& w = *work;
  ui::StopMenuScreenService();
  DestroySequenceSlots(w.slots, kGswtSlotCount);
  for (GswtFigure& figure : w.figures) {
    if (figure.shown != 0u) {
      scene::DestroyModelInstance(figure.model);
      figure.model = GuestPtr<scene::ModelInstance>();
    }
    // Runs for hidden figures as well, since effects are tracked by their own words and not by the
    // shown flag.
    DetachFigureEffects(figure);
  }
  figures::MarkTask47Entry(kLoadingTask47Key);
  draw::ReleaseAssetSlot(kGswtAssetSlot);
  scene::ReleaseSceneBankSlot(kGswtSceneBankSlot);
  for (int32_t package : kGswtSpritePackages) sprites::ReleaseSpritePackage(package);
  tasks::KillChildTasks(tasks::TaskPtr());
  SetGameByteH(w.choice == 1u ? 1u : 0u);
  object_pool::ClearParamSetOverride();
  score::SetSlotBankSlotValues(kPlaySlotValues);
  figures::SetBrmvModeByte(0);
}

// Starts the end of the task without killing it: it stores the countdown in the work area and
// posts a screen effect. Does nothing if the task has no work area.
void FinishGswtTask() {
  const uint32_t work = tasks::GetTaskWorkArea(tasks::FindTaskByTag(kGswtTag));
  if (work == 0u) return;
  const int32_t frames = tasks::ScaleByFrameFactorToInt(*kGswtEndDelay);
  GuestRecord<GswtWork>(work)->end_countdown = frames;
  // The effect is given one frame more than the countdown: 31 for a countdown of 30.
  screen_effects::PostScreenEffect(0, 0xFFFFFFFFu, frames + 1, 10);
}

uint32_t IsGswtTaskAlive() { return tasks::IsTaggedTaskAlive(kGswtTag); }

}  // namespace korvend::flow
